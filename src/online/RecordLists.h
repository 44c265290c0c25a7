// Reading helpers shared by the records: a list that is absent or null reads as empty, so an answer of an
// older service never leaves a list missing.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>
#include "core/DataContainer.h"

namespace Tremvoll::Kestrune::Online {

template <JsonRecord T>
std::vector<T> ReadListOrEmpty(const DataContainer& values, std::string_view name) {
    const DataValue* value = values.Find(name);
    if (value == nullptr || value->IsNull()) return {};
    return values.GetListOf<T>(name);
}

// A map from text to text; a null value reads as the empty text, any other kind fails.
std::map<std::string, std::string> ReadTextMap(const DataContainer& values);
DataContainer WriteTextMap(const std::map<std::string, std::string>& map);

}  // namespace Tremvoll::Kestrune::Online
