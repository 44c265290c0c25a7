// Turns an icon id into the picture to draw. The host layer creates the one provider of a scene and sets
// its pictures (one field per icon id, plus the default picture); the table from id to picture is built
// when the provider is created and again whenever a lookup finds it empty. Headless code and tests see
// pictures as names.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/ids/IconId.h"

namespace Tremvoll::Kestrune::UI::Icons {

// A picture as the host layer names it; empty for a field left without one.
using IconImage = std::string;

class IconProvider {
  public:
    // Registers as the one instance; the table is built right away (from fields still empty).
    IconProvider();
    ~IconProvider();
    IconProvider(const IconProvider&) = delete;
    IconProvider& operator=(const IconProvider&) = delete;

    IconImage Default;

    // The picture field of an id: named like its member, except the guard tower's, "TileWatchtower", and
    // the fortress's, "TileCastle". None has no field, and neither has a value that is no member.
    static std::optional<std::string_view> FieldName(IconId id);
    // Sets a picture field by name; false (and nothing set) for a name that is no field.
    bool SetField(std::string_view field, IconImage image);
    // Empties the table and adds every id with its field's picture, in member order.
    void BuildTable();

    // None gives none, and so does any id while no provider exists; an id without a picture gives
    // the default picture.
    static std::optional<IconImage> Get(IconId id);
    // Colours 0 to 5 give the colour's picture (Orange's is PlayerColorBrown); any other value none.
    static std::optional<IconImage> GetPlayerColorIcon(int colorValue);

    static IconProvider* Current() { return current_; }

  private:
    std::map<std::string, IconImage, std::less<>> fields_;
    std::unordered_map<IconId, IconImage> table_;

    static inline IconProvider* current_ = nullptr;
};

}  // namespace Tremvoll::Kestrune::UI::Icons
