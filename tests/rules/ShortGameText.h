// A short game text saved on the first of a month of 2026, as the new-game setup would store it: save slots
// and their cloud copy tell games apart by when they changed last.
#pragma once

#include <string>

#include "core/DateTime.h"
#include "core/Json.h"
#include "rules/GameInstance.h"

namespace Tremvoll::Kestrune::Testing {

inline std::string ShortGameSavedIn(int month) {
    Logic::GameInstance menu;
    DataValue parsed = Json::DeserializeData(menu.SerializeEmpty());
    parsed.AsContainer()->Set("LastChange", DateTime(2026, month, 1, 10, 0, 0, DateTimeKind::Utc));
    return Json::Serialize(*parsed.AsContainer());
}

}  // namespace Tremvoll::Kestrune::Testing
