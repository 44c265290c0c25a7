/*
 * Converts between the service's key-value container and a plain text map; a null read as empty
 * text is written back as empty text, not as null.
 */
#include "online/RecordLists.h"

namespace Tremvoll::Kestrune::Online {

std::map<std::string, std::string> ReadTextMap(const DataContainer& values) {
    std::map<std::string, std::string> map;
    for (const auto& [key, value] : values) {
        if (value.IsNull()) {
            map[key] = "";
            continue;
        }
        const std::string* text = value.AsString();
        // The next line dereferences the pointer, so this relies on WrongKind not returning.
        if (text == nullptr) DataContainer::WrongKind(key, value, "string");
        map[key] = *text;
    }
    return map;
}

DataContainer WriteTextMap(const std::map<std::string, std::string>& map) {
    DataContainer values;
    values.reserve(map.size());
    for (const auto& [key, value] : map) values.Add(key, value);
    return values;
}

}  // namespace Tremvoll::Kestrune::Online
