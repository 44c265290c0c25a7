/*
 * Builds the release-notes text in two layers: the header line is chosen by language, then a
 * bullet list is appended from the notes. The overloads without a notes argument pass in the
 * built-in list, so both forms run through the same code and a caller can supply notes of its own.
 */
#include "core/services/ReleaseManager.h"

namespace Tremvoll::Kestrune {

#ifdef KESTRUNE_ENABLE_ONLINE
// Initialised from a constant, so the value is already set when other static objects are
// constructed.
const bool ReleaseManager::EnableOnline = true;
#else
const bool ReleaseManager::EnableOnline = false;
#endif

const std::vector<ReleaseManager::ReleaseNote>& ReleaseManager::Features() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The order here is the order of the bullets.
    static const std::vector<ReleaseNote> notes{
        {{"EN",
          "New: Interactive guide to teach the basic gameplay mechanics integrated in the first two chapters "
          "of the campaign."},
         {"DE",
          "Neu: Interaktive Einführung, die grundlegende Spielmechaniken erklärt, in die ersten beiden "
          "Kapitel "
          "der Kampagne integriert."}},
        {{"EN", "New: Target framerate can be adjusted in the options."},
         {"DE", "Neu: Ziel-Bildrate kann in den Optionen angepasst werden."}},
        {{"EN", "Changed: Minimum and maximum zoom extended."},
         {"DE", "Geändert: Minimale und maximale Zoomstufe erweitert."}},
        {{"EN", "Fixed: Local multiplayer fails to load."},
         {"DE", "Behoben: Lokaler Multiplayer lädt nicht korrekt."}},
        {{"EN", "Fixed: Imbalanced gold at spawns on random maps."},
         {"DE", "Behoben: Platzierung von Gold auf zufallsgenerierten Karten nicht ausgeglichen."}},
    };
    return notes;
}

std::string ReleaseManager::GetReleaseInfoText(std::string_view language) {
    return GetReleaseInfoText(language, Features());
}

std::string ReleaseManager::GetReleaseInfoText(std::string_view language,
                                               const std::vector<ReleaseNote>& notes) {
    std::string text = "<b>Tremvoll Kestrune - Version " + std::string(VersionName) + "</b>\n\n";
    // The comparison is exact, so "de" gets English. A note without a "DE" text still appears in
    // English under the German header.
    if (language == "DE") return text + "Neuerungen in dieser Version:" + GetFeatures("DE", notes);
    return text + "What's new in this version:" + GetFeatures("EN", notes);
}

std::string ReleaseManager::GetFeatures(std::string_view language) {
    return GetFeatures(language, Features());
}

std::string ReleaseManager::GetFeatures(std::string_view language, const std::vector<ReleaseNote>& notes) {
    std::string text;
    for (const ReleaseNote& note : notes) {
        // The map's transparent comparison lets find take the string_view without building a
        // string.
        auto found = note.find(language);
        if (found == note.end()) found = note.find("EN");
        // Each bullet brings its own leading line break, so the first one starts below the header
        // and an empty list adds nothing.
        text += "\n \u2022 ";
        text += found == note.end() ? "???" : found->second;
    }
    return text;
}

}  // namespace Tremvoll::Kestrune
