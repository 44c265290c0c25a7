#include "screens/PanelIcons.h"

#include <array>
#include <map>
#include <string>
#include <utility>

#include "core/EnumTable.h"
#include "engine/FontSet.h"

namespace Tremvoll::Kestrune::UI::InGame {

namespace {

// The first part of an id's name that matches decides; more particular parts stand first.
constexpr std::array<std::pair<std::string_view, std::string_view>, 63> Glyphs{{
    {"TileConstructing", "construction"},
    {"Unknown", "help_outline"},
    {"Locked", "lock"},
    {"Unlocked", "lock_open"},
    {"EndTurn", "hourglass_bottom"},
    {"ResourceFood", "restaurant"},
    {"ResourceWood", "park"},
    {"ResourceStone", "landscape"},
    {"ResourceGold", "paid"},
    {"Stop", "cancel"},
    {"Cancel", "cancel"},
    {"Pause", "pause_circle"},
    {"Continue", "play_circle"},
    {"Demolish", "delete"},
    {"Upgrade", "upgrade"},
    {"Repeated", "repeat"},
    {"Promote", "military_tech"},
    {"Recruit", "person_add"},
    {"Archer", "sports_martial_arts"},
    {"Cavalry", "pets"},
    {"Attack", "gps_fixed"},
    {"Rally", "group_add"},
    {"Keep", "shield"},
    {"Withdraw", "logout"},
    {"Infiltrat", "visibility_off"},
    {"Geolog", "travel_explore"},
    {"Scout", "explore"},
    {"PlantForest", "nature"},
    {"ClearForest", "carpenter"},
    {"Settle", "flag"},
    {"Expedition", "sailing"},
    {"Ship", "directions_boat"},
    {"Portal", "blur_circular"},
    {"Developer", "code"},
    {"Woodcutter", "forest"},
    {"Sawmill", "carpenter"},
    {"Mason", "construction"},
    {"FishTrap", "phishing"},
    {"Fish", "set_meal"},
    {"Nets", "phishing"},
    {"Hunter", "pets"},
    {"Grainfield", "grass"},
    {"Farm", "agriculture"},
    {"GoldMine", "diamond"},
    {"GraniteMine", "landslide"},
    {"StoneMine", "landslide"},
    {"Barracks", "security"},
    {"Guardtower", "cell_tower"},
    {"Watchtower", "cell_tower"},
    {"Catapult", "rocket_launch"},
    {"ObservationTower", "visibility"},
    {"Port", "anchor"},
    {"Storehouse", "warehouse"},
    {"Headquarters", "fort"},
    {"Fortress", "fort"},
    {"Tent", "holiday_village"},
    {"House", "house"},
    {"Villa", "villa"},
    {"Water", "waves"},
    {"Grassland", "grass"},
    {"Forest", "forest"},
    {"Rocks", "landslide"},
    {"Mountain", "terrain"},
}};

// Technologies by what they bring.
constexpr std::array<std::pair<std::string_view, std::string_view>, 28> ResearchGlyphs{{
    {"Training", "fitness_center"},     {"Fortification", "fort"},        {"Concrete", "foundation"},
    {"Ballistics", "rocket_launch"},    {"Equipment", "hardware"},        {"Shipbuilding", "directions_boat"},
    {"Navigation", "explore"},          {"Militia", "groups"},            {"Tacking", "sailing"},
    {"Nets", "phishing"},               {"Organization", "account_tree"}, {"RoadBuilding", "add_road"},
    {"Administration", "account_balance"}, {"Construction", "construction"}, {"Architecture", "architecture"},
    {"Cartography", "map"},             {"Observation", "visibility"},    {"Espionage", "visibility_off"},
    {"Infiltration", "person_search"},  {"Scouting", "hiking"},           {"Geology", "terrain"},
    {"Prospecting", "diamond"},         {"Amalgamation", "science"},      {"Extraction", "landslide"},
    {"Pulley", "precision_manufacturing"}, {"Agriculture", "agriculture"}, {"CropRotation", "grass"},
    {"Irrigation", "water_drop"},
}};

}  // namespace

std::string_view IconGlyphName(Icons::IconId id) {
    const std::string_view name = EnumName(id).value_or("Unknown");
    if (name.starts_with("Research") && name.size() > 8) {
        const std::string_view technology = name.substr(8);
        for (const auto& [part, glyph] : ResearchGlyphs)
            if (technology == part) return glyph;
        if (technology == "Forestry") return "forest";
        if (technology == "Domestication") return "pets";
    }
    if (name == "Research") return "science";
    if (name == "Administration") return "account_balance";
    if (name.starts_with("PlayerColor")) return "flag";
    for (const auto& [part, glyph] : Glyphs)
        if (name.find(part) != std::string_view::npos) return glyph;
    return "help_outline";
}

std::shared_ptr<const Engine::Sprite> GlyphSprite(std::string_view glyph) {
    static std::map<std::string, std::shared_ptr<const Engine::Sprite>, std::less<>> drawn;
    if (const auto found = drawn.find(glyph); found != drawn.end()) return found->second;
    static Engine::FontSet font(
        {Engine::FontFace{"/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"}});
    std::shared_ptr<const Engine::Sprite> sprite;
    if (font.Usable()) {
        auto image = std::make_shared<Engine::Image>(font.Render(glyph, 64));
        // A name the font has no glyph for comes out as its letters, wider than one glyph.
        if (image->Width > 0 && image->Width <= image->Height) sprite = Engine::Sprite::Whole(image);
    }
    drawn.emplace(std::string(glyph), sprite);
    return sprite;
}

std::shared_ptr<const Engine::Sprite> IconSprite(Icons::IconId id) { return GlyphSprite(IconGlyphName(id)); }

}  // namespace Tremvoll::Kestrune::UI::InGame
