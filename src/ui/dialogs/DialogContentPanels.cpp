/*
 * Builds the widgets for a dialog's content items and fills them with the items' values.
 * MakeContentPanel creates an object for a kind, adds its widgets and a panel component, and
 * stores handles to the widgets in that panel. Set then gives the panel its item and calls
 * Refresh, which casts Info() to the item class it expects and returns without a change when the
 * cast fails or no item is set. An item's Kind(), the panel made for it and the class named in
 * that cast must therefore agree, or the panel keeps its initial look.
 */
#include "ui/dialogs/DialogContentPanels.h"

#include "board/ResearchProvider.h"
#include "board/Technology.h"
#include "core/services/StringProvider.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "ui/UiColors.h"
#include "ui/controls/buttons/TextButton.h"
#include "ui/dialogs/DialogAmountContent.h"
#include "ui/dialogs/DialogButtonContent.h"
#include "ui/dialogs/DialogImageContent.h"
#include "ui/dialogs/DialogInputContent.h"
#include "ui/dialogs/DialogPanel.h"
#include "ui/dialogs/DialogTextContent.h"
#include "ui/icons/IconSprites.h"
#include "ui/look/UiLook.h"

namespace Tremvoll::Kestrune::UI::Dialogs {

using namespace Engine;
using Icons::IconSprites;

namespace {

// The format rule, with a parameter that may be a person's name kept free of markup.
std::string Shown(Strings::StringId text, Strings::StringId format, const std::string& parameter) {
    // The parameter is escaped before it is filled in, because afterwards its markup could not be
    // told from that of the format. The texts behind the two ids are not escaped, so markup in
    // them keeps working.
    return DialogShownText(text, format, Look::EscapeMarkup(parameter));
}

// Zero hides the whole cell, while a negative amount still shows. The number is written even when
// the cell is hidden, so the label does not keep an older value. Each pointer is tested on its
// own, as either handle may yield null.
void SetAmount(SceneObject* panel, TextLabel* text, std::int64_t amount) {
    if (panel) panel->SetActive(amount != 0);
    if (text) text->SetText(std::to_string(amount));
}

// Creates a panel's object 400 wide, anchored and pivoted at the host's top left corner. A
// positive height also becomes the preferred height for the layout; zero or less adds no
// LayoutElement, so no height is fixed.
RectElement& PanelObject(SceneObject& host, const std::string& name, float height) {
    RectElement& rect = Look::AddRect(host, name, {400, height});
    rect.AnchorMin = {0, 1};
    rect.AnchorMax = {0, 1};
    rect.Pivot = {0, 1};
    if (height > 0) rect.Object().AddComponent<LayoutElement>().Preferred[1] = height;
    return rect;
}

// An icon and a number side by side, for the amount panels.
std::pair<SceneObject*, TextLabel*> AmountCell(SceneObject& row, const std::string& name,
                                               std::shared_ptr<const Sprite> icon) {
    RectElement& cell = Look::AddRect(row, name, {96, 36});
    cell.Object().AddComponent<LayoutElement>().Preferred[0] = 96;
    RectElement& iconRect = Look::AddRect(cell.Object(), "Icon", {32, 32});
    // Anchors and pivot on the same point hold the icon at the cell's left edge, centred
    // vertically, at its own size of 32 by 32.
    iconRect.AnchorMin = iconRect.AnchorMax = iconRect.Pivot = {0, 0.5f};
    UiImage& image = Look::AddImage(iconRect, std::move(icon), {1, 1, 1, 1});
    image.PreserveAspect = true;
    image.RaycastTarget = false;
    TextLabel& text = Look::AddLabel(cell.Object(), "0", Look::BodySize, TextAnchor::MiddleLeft);
    auto& textRect = *text.Object().GetComponent<RectElement>();
    // Makes room for the icon: for a label stretched over the 96 wide cell around a centred pivot,
    // -38 leaves a width of 58, and the shift by 19 places it from 38 to 96, clear of the 32 wide
    // icon.
    textRect.SizeDelta = {-38, 0};
    textRect.AnchoredPosition = {19, 0};
    text.WordWrap = false;
    return {&cell.Object(), &text};
}

// Lays children out side by side with a gap of 12. Without forced expansion they keep their
// preferred widths and stay together in the middle: two amount cells take 96 + 12 + 96 = 204.
HorizontalLayoutGroup& Row(SceneObject& o) {
    auto& row = o.AddComponent<HorizontalLayoutGroup>();
    row.Spacing = 12;
    row.ChildAlignment = TextAnchor::MiddleCenter;
    row.ChildForceExpandWidth = false;
    row.ChildForceExpandHeight = false;
    return row;
}

}  // namespace

void DialogTextPanel::Refresh() {
    const auto* item = dynamic_cast<const DialogTextContent*>(Info());
    TextLabel* text = Text.Get();
    if (!item || !text) return;
    // Assigned for every style, so a panel that is given a normal text after a heading loses the
    // bold again.
    text->Bold = item->Style == DialogTextStyle::Heading;
    text->SetText(Shown(item->Text, item->TextFormat, item->TextParameter));
    text->MarkChanged();
}

void DialogImagePanel::Refresh() {
    const auto* item = dynamic_cast<const DialogImageContent*>(Info());
    if (!item || !InfoImage) return;
    // The item's own sprite goes first; the icon id is looked up only when that pointer is null.
    InfoImage->Picture = item->Sprite ? item->Sprite : IconSprites::For(item->Image);
}

void DialogIconPanel::Refresh() {
    const auto* item = dynamic_cast<const DialogIconContent*>(Info());
    if (!item || !InfoImage) return;
    InfoImage->Picture = item->Sprite ? item->Sprite : IconSprites::For(item->Icon);
}

void DialogInputPanel::Refresh() {
    const auto* item = dynamic_cast<const DialogInputContent*>(Info());
    if (!item) return;
    // Copied before the widgets are looked at, so Id() is right even if a handle yields null.
    id_ = item->Id;
    if (auto* placeholder = Placeholder.Get()) {
        placeholder->SetText(Shown(item->Placeholder, item->PlaceholderFormat, item->PlaceholderParameter));
    }
    if (auto* input = Input.Get()) {
        // The type is set before the text, so an initial password enters a field that is already
        // in password mode.
        input->ContentType = item->IsPassword ? InputContentType::Password : InputContentType::Standard;
        // Filling the field from code is not reported as a change by the user. It replaces
        // whatever the field holds, so another Refresh discards typed text and brings back the
        // item's InputValue.
        input->SetTextWithoutNotify(item->InputValue);
    }
}

// Updates the label alone. The callback stays in the item and can be reached through Info(), which
// is why the item has to stay alive while the button can be pressed.
void DialogButtonPanel::Refresh() {
    const auto* item = dynamic_cast<const DialogButtonContent*>(Info());
    if (!item || !Button) return;
    Button->SetText(Shown(item->Text, item->TextFormat, item->TextParameter));
}

void DialogResourceAmountPanel::Refresh() {
    const auto* item = dynamic_cast<const DialogResourceAmountContent*>(Info());
    if (!item) return;
    // Each resource has its own cell, so an amount of 50 food and 20 gold shows those two and
    // hides wood and stone. If all four are zero, the panel object itself stays active with no
    // visible cell.
    SetAmount(FoodPanel.Get(), FoodText.Get(), item->Amount.Food);
    SetAmount(WoodPanel.Get(), WoodText.Get(), item->Amount.Wood);
    SetAmount(StonePanel.Get(), StoneText.Get(), item->Amount.Stone);
    SetAmount(GoldPanel.Get(), GoldText.Get(), item->Amount.Gold);
}

void DialogTechnologyPanel::Refresh() {
    const auto* item = dynamic_cast<const DialogTechnologyContent*>(Info());
    if (!item) return;
    // A technology missing from the catalogue shows the unknown picture and its number.
    const Logic::Research::Technology* technology = Logic::Research::ResearchProvider::Get(item->Technology);
    if (auto* image = TechnologyImage.Get())
        image->Picture = IconSprites::For(technology ? technology->Icon : Icons::IconId::Unknown);
    // The label falls back separately from the picture: a catalogue entry gives its title, while
    // an id of 7 without an entry reads "[7]".
    if (auto* text = TechnologyText.Get())
        text->SetText(technology ? Strings::StringProvider::Get(technology->Title)
                                 : "[" + std::to_string(static_cast<int>(item->Technology)) + "]");
}

void DialogTroopAmountPanel::Refresh() {
    const auto* item = dynamic_cast<const DialogTroopAmountContent*>(Info());
    if (!item) return;
    SetAmount(SoldiersPanel.Get(), SoldiersText.Get(), item->Soldiers);
    SetAmount(GeneralsPanel.Get(), GeneralsText.Get(), item->Generals);
}

// Each case builds the widgets that one Refresh expects and stores handles to them in the panel it
// returns. The caller still has to call Set, since no item is passed in here and the texts and
// pictures that depend on it are missing.
DialogContentPanel* MakeContentPanel(SceneObject& host, DialogContentKind kind) {
    switch (kind) {
        case DialogContentKind::Text: {
            // Passes -1 so that no preferred height is fixed, as the amount of text is not known
            // before Set.
            RectElement& rect = PanelObject(host, "TextPanel", -1);
            TextLabel& label = rect.Object().AddComponent<TextLabel>();
            label.FontSize = Look::BodySize;
            label.Alignment = TextAnchor::UpperCenter;
            label.RaycastTarget = false;
            label.InlineSprites = Icons::IconSprites::InlineSprites();
            auto& panel = rect.Object().AddComponent<DialogTextPanel>();
            panel.Text = HandleOf(label);
            return &panel;
        }
        case DialogContentKind::Image:
        case DialogContentKind::Icon: {
            // Both kinds share the same build and differ in height, 168 against 80, and in panel
            // class. The classes cannot be swapped: the image and icon items are unrelated types,
            // and each Refresh casts to its own.
            const bool image = kind == DialogContentKind::Image;
            RectElement& rect = PanelObject(host, image ? "ImagePanel" : "IconPanel", image ? 168 : 80);
            UiImage& picture = rect.Object().AddComponent<UiImage>();
            picture.PreserveAspect = true;
            picture.RaycastTarget = false;
            if (image) {
                auto& panel = rect.Object().AddComponent<DialogImagePanel>();
                panel.InfoImage = HandleOf(picture);
                return &panel;
            }
            auto& panel = rect.Object().AddComponent<DialogIconPanel>();
            panel.InfoImage = HandleOf(picture);
            return &panel;
        }
        case DialogContentKind::Input: {
            RectElement& rect = PanelObject(host, "InputPanel", 48);
            InputField& field = Look::AddInputField(rect.Object(), "", false, "Input");
            // The field fills the panel's object, so the size given to PanelObject also decides
            // the size of the field.
            field.Object().GetComponent<RectElement>()->Stretch();
            auto& panel = rect.Object().AddComponent<DialogInputPanel>();
            panel.Input = HandleOf(field);
            // The field already owns a placeholder label; the panel takes over its handle so that
            // Refresh writes to that label.
            panel.Placeholder = field.Placeholder;
            return &panel;
        }
        case DialogContentKind::Button: {
            RectElement& rect = PanelObject(host, "ButtonPanel", 44);
            auto& button = Look::AddTextButton(rect.Object(), "");
            auto& buttonRect = *button.Object().GetComponent<RectElement>();
            // Both anchors lie on the panel's middle, so the button keeps its 280 by 44 whatever
            // width the panel gets, rather than stretching with it. At the initial 400 this leaves
            // 120 of the width free.
            buttonRect.AnchorMin = {0.5f, 0.5f};
            buttonRect.AnchorMax = {0.5f, 0.5f};
            buttonRect.SizeDelta = {280, 44};
            auto& panel = rect.Object().AddComponent<DialogButtonPanel>();
            panel.Button = HandleOf(button);
            return &panel;
        }
        case DialogContentKind::ResourceAmount: {
            RectElement& rect = PanelObject(host, "ResourceAmountPanel", 40);
            Row(rect.Object());
            auto& panel = rect.Object().AddComponent<DialogResourceAmountPanel>();
            auto [food, foodText] = AmountCell(rect.Object(), "Food", IconSprites::For(Icons::IconId::ResourceFood));
            auto [wood, woodText] = AmountCell(rect.Object(), "Wood", IconSprites::For(Icons::IconId::ResourceWood));
            auto [stone, stoneText] =
                AmountCell(rect.Object(), "Stone", IconSprites::For(Icons::IconId::ResourceStone));
            auto [gold, goldText] = AmountCell(rect.Object(), "Gold", IconSprites::For(Icons::IconId::ResourceGold));
            // The handle is to the whole cell and not to its label, so hiding an amount takes its
            // icon away too. Panel and text handles must come from the same cell, or a number
            // would show beside the wrong icon.
            panel.FoodPanel = food->GetHandle();
            panel.WoodPanel = wood->GetHandle();
            panel.StonePanel = stone->GetHandle();
            panel.GoldPanel = gold->GetHandle();
            panel.FoodText = HandleOf(*foodText);
            panel.WoodText = HandleOf(*woodText);
            panel.StoneText = HandleOf(*stoneText);
            panel.GoldText = HandleOf(*goldText);
            return &panel;
        }
        case DialogContentKind::Technology: {
            RectElement& rect = PanelObject(host, "TechnologyPanel", 64);
            Row(rect.Object());
            // The icon and title have fixed preferred widths: 56 + 12 + 260 = 328, which fits in
            // the initial 400.
            RectElement& iconRect = Look::AddRect(rect.Object(), "Icon", {56, 56});
            iconRect.Object().AddComponent<LayoutElement>().Preferred[0] = 56;
            // Starts without a picture; Refresh sets it once the technology is known.
            UiImage& image = Look::AddImage(iconRect, nullptr, {1, 1, 1, 1});
            image.PreserveAspect = true;
            RectElement& textRect = Look::AddRect(rect.Object(), "Title", {260, 40});
            textRect.Object().AddComponent<LayoutElement>().Preferred[0] = 260;
            TextLabel& text = textRect.Object().AddComponent<TextLabel>();
            text.FontSize = Look::BodySize + 2;
            text.Bold = true;
            text.Alignment = TextAnchor::MiddleLeft;
            text.RaycastTarget = false;
            auto& panel = rect.Object().AddComponent<DialogTechnologyPanel>();
            panel.TechnologyImage = HandleOf(image);
            panel.TechnologyText = HandleOf(text);
            return &panel;
        }
        case DialogContentKind::TroopAmount: {
            RectElement& rect = PanelObject(host, "TroopAmountPanel", 40);
            Row(rect.Object());
            auto& panel = rect.Object().AddComponent<DialogTroopAmountPanel>();
            // This icon is looked up by sprite name, the one for generals by icon id.
            auto [soldiers, soldiersText] =
                AmountCell(rect.Object(), "Soldiers", IconSprites::Named("InlineTroops"));
            auto [generals, generalsText] =
                AmountCell(rect.Object(), "Generals", IconSprites::For(Icons::IconId::ActionPromoteSoldier));
            panel.SoldiersPanel = soldiers->GetHandle();
            panel.GeneralsPanel = generals->GetHandle();
            panel.SoldiersText = HandleOf(*soldiersText);
            panel.GeneralsText = HandleOf(*generalsText);
            return &panel;
        }
    }
    // The switch has no default, so a kind added to the enum ends up here until it gets a case.
    // Callers must be ready for null.
    return nullptr;
}

}  // namespace Tremvoll::Kestrune::UI::Dialogs
