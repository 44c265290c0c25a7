/*
 * Keeps pictures twice: by field name, where SetField writes, and by icon id, where Get reads.
 * BuildTable copies the first into the second, so it must run after the fields are set for a
 * change to show. Lookups are static and go through the one registered provider.
 */
#include "core/services/IconProvider.h"

#include "core/ids/IconIdFormulas.h"

namespace Tremvoll::Kestrune::UI::Icons {

IconProvider::IconProvider() {
    for (const auto& [id, name] : EnumTable<IconId>::Members)
        if (const auto field = FieldName(id)) fields_.emplace(std::string(*field), IconImage());
    current_ = this;
    BuildTable();
}

IconProvider::~IconProvider() {
    // An older provider that dies after a newer one has registered must not unregister its
    // successor.
    if (current_ == this) current_ = nullptr;
}

std::optional<std::string_view> IconProvider::FieldName(IconId id) {
    if (id == IconId::None) return std::nullopt;
    if (id == IconId::TileGuardtower) return "TileWatchtower";
    if (id == IconId::TileFortress) return "TileCastle";
    return EnumName(id);
}

bool IconProvider::SetField(std::string_view field, IconImage image) {
    const auto found = fields_.find(field);
    if (found == fields_.end()) return false;
    found->second = std::move(image);
    return true;
}

void IconProvider::BuildTable() {
    table_.clear();
    // The constructor registered every field name from the same list, so the find cannot miss.
    for (const auto& [id, name] : EnumTable<IconId>::Members)
        if (const auto field = FieldName(id)) table_.emplace(id, fields_.find(*field)->second);
}

std::optional<IconImage> IconProvider::Get(IconId id) {
    if (id == IconId::None || !current_) return std::nullopt;
    if (current_->table_.empty()) current_->BuildTable();
    const auto found = current_->table_.find(id);
    if (found == current_->table_.end() || found->second.empty()) return current_->Default;
    return found->second;
}

std::optional<IconImage> IconProvider::GetPlayerColorIcon(int colorValue) {
    const auto id = PlayerColorIconId(colorValue);
    if (!id) return std::nullopt;
    return Get(*id);
}

}  // namespace Tremvoll::Kestrune::UI::Icons
