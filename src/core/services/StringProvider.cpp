#include "core/services/StringProvider.h"

namespace Tremvoll::Kestrune::UI::Strings {

std::string StringProvider::Get(StringId id) {
    if (auto text = Service().Find(id)) return *std::move(text);
    if (const auto name = EnumName(id)) return "[" + std::string(*name) + "]";
    return "[" + std::to_string(ToUnderlying(id)) + "]";
}

}  // namespace Tremvoll::Kestrune::UI::Strings
