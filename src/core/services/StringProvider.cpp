/*
 * Texts are resolved through two routes that share one lazily loaded table. Get asks whichever
 * service sits in the slot, while GetForLanguage goes straight to the table. SetLanguage puts the
 * table itself into an empty slot, so both routes then read the same object. ResetTable must undo
 * that link before it frees the table.
 */
#include "core/services/StringProvider.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "core/ids/StringIdNames.h"
#include "core/services/LanguageTable.h"

namespace Tremvoll::Kestrune::UI::Strings {
namespace {

std::unique_ptr<LanguageTable>& LoadedTable() {
    // Created on the first call and kept until the process ends. Callers get a reference to the
    // pointer itself, so Table can fill it and ResetTable can empty it.
    static std::unique_ptr<LanguageTable> table;
    return table;
}

}  // namespace

std::string StringProvider::Get(StringId id) {
    // Before any language is set (and with no text service of its own) the texts are the English ones.
    if (!ServiceSlot<TextService>::IsInstalled()) return GetForLanguage(id, Get("EN"));
    if (auto text = Service().Find(id)) return *std::move(text);
    return Bracketed(id);
}

std::string StringProvider::GetForLanguage(StringId id, const Language* language) {
    if (auto text = Table().Lookup(id, language)) return *std::move(text);
    return Bracketed(id);
}

std::string StringProvider::GetForLanguage(StringId id, std::string_view code) {
    std::string upper(code);
    // The lambda takes unsigned char because toupper is undefined for negative char values. "en"
    // becomes "EN" before the exact match in Get(code).
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    return GetForLanguage(id, Get(upper));
}

const Language* StringProvider::Get(std::string_view code) {
    return Table().Get(code);
}

void StringProvider::SetLanguage(std::string_view code) {
    LanguageTable& table = Table();
    table.SetLanguage(code);
    if (!ServiceSlot<TextService>::IsInstalled()) Install(&table);
}

const std::vector<const Language*>& StringProvider::Languages() {
    return Table().Languages();
}

std::vector<std::string> StringProvider::GetLanguages() {
    return Table().GetLanguages();
}

std::optional<std::string> StringProvider::CurrentLanguage() {
    return Table().CurrentLanguage();
}

LanguageTable& StringProvider::Table() {
    auto& table = LoadedTable();
    if (!table) table = LanguageTable::Load();
    return *table;
}

void StringProvider::ResetTable() {
    auto& table = LoadedTable();
    // The slot holds a plain pointer, so it is cleared before the table dies. Another installed
    // service stays in place.
    if (table && &Service() == table.get()) Install(nullptr);
    table.reset();
}

std::string StringProvider::Bracketed(StringId id) {
    if (const auto name = EnumName(id)) return "[" + std::string(*name) + "]";
    return "[" + std::to_string(ToUnderlying(id)) + "]";
}

}  // namespace Tremvoll::Kestrune::UI::Strings
