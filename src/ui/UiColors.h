// The fixed colours of the interface: values in texts, the six player colours and the banner metals.
#pragma once

#include "board/PlayerColor.h"
#include "ui/Color.h"

namespace Tremvoll::Kestrune::UI {

class UiColors {
  public:
    static constexpr Color NormalColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color InactiveColor{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr Color WarningColor{0.7529412f, 0.2235294f, 0.1686275f, 1.0f};
    static constexpr Color PositiveColor{0.1529412f, 0.682353f, 0.3764706f, 1.0f};

    static constexpr Color BannerWood{0.215f, 0.16f, 0.141f, 1.0f};
    static constexpr Color BannerSilver{0.682f, 0.776f, 0.792f, 1.0f};
    static constexpr Color BannerGold{1.0f, 0.788f, 0.054f, 1.0f};
    static constexpr Color BannerLight{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color BannerDark{0.0f, 0.0f, 0.0f, 1.0f};

    static constexpr Color PlayerRed{0.93f, 0.11f, 0.14f, 1.0f};
    static constexpr Color PlayerYellow{1.0f, 0.95f, 0.0f, 1.0f};
    static constexpr Color PlayerBlue{0.06f, 0.32f, 0.99f, 1.0f};
    static constexpr Color PlayerGreen{0.05f, 0.93f, 0.0f, 1.0f};
    static constexpr Color PlayerPurple{0.7f, 0.0f, 0.93f, 1.0f};
    static constexpr Color PlayerOrange{1.0f, 0.47f, 0.0f, 1.0f};

    static constexpr Color Black{0.0f, 0.0f, 0.0f, 1.0f};

    // The look of the game's own controls: deep slate panels framed in brass, buttons a lighter slate
    // with a brass rim while they can be used, destructive answers in brick red.
    static constexpr Color PanelColor{0.105f, 0.13f, 0.18f, 0.96f};
    static constexpr Color PanelFrameColor{0.78f, 0.63f, 0.36f, 1.0f};
    static constexpr Color HeaderColor{0.16f, 0.2f, 0.27f, 1.0f};
    static constexpr Color BackdropColor{0.02f, 0.03f, 0.05f, 0.62f};
    static constexpr Color ButtonColor{0.2f, 0.27f, 0.36f, 0.94f};
    static constexpr Color ButtonAccentColor{0.93f, 0.76f, 0.42f, 1.0f};
    static constexpr Color ButtonUnderlayColor{0.04f, 0.05f, 0.08f, 0.55f};
    static constexpr Color DestructiveBackgroundColor{0.6f, 0.17f, 0.14f, 0.96f};
    static constexpr Color DestructiveForegroundColor{1.0f, 0.9f, 0.86f, 1.0f};
    static constexpr Color FieldColor{0.93f, 0.91f, 0.86f, 1.0f};
    static constexpr Color FieldTextColor{0.1f, 0.1f, 0.12f, 1.0f};
    static constexpr Color PlaceholderColor{0.45f, 0.45f, 0.48f, 1.0f};
    static constexpr Color BadgeColor{0.85f, 0.2f, 0.16f, 1.0f};
    static constexpr Color TutorialColor{0.2f, 0.6f, 0.95f, 1.0f};
    static constexpr Color TabColor{0.15f, 0.19f, 0.25f, 0.94f};
    static constexpr Color TabActiveColor{0.3f, 0.38f, 0.5f, 1.0f};
    static constexpr Color VeilColor{0.0f, 0.0f, 0.02f, 0.66f};
    static constexpr Color IconColor{0.96f, 0.92f, 0.82f, 1.0f};

    // A value outside the six colours (a damaged save) draws opaque black.
    static constexpr Color MapPlayerColor(Logic::PlayerColor color) {
        switch (color) {
            case Logic::PlayerColor::Red:
                return PlayerRed;
            case Logic::PlayerColor::Yellow:
                return PlayerYellow;
            case Logic::PlayerColor::Blue:
                return PlayerBlue;
            case Logic::PlayerColor::Green:
                return PlayerGreen;
            case Logic::PlayerColor::Purple:
                return PlayerPurple;
            case Logic::PlayerColor::Orange:
                return PlayerOrange;
        }
        return Black;
    }
};

}  // namespace Tremvoll::Kestrune::UI
