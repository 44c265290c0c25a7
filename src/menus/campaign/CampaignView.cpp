// The campaign screen on the toolkit: the campaign game's row above a two-column grid of chapter cards,
// each with the chapter's picture, title and buttons.
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "menus/MenuLook.h"
#include "menus/MenuViews.h"
#include "menus/campaign/CampaignMenu.h"
#include "ui/controls/buttons/TextButton.h"
#include "ui/icons/IconSprites.h"

namespace Tremvoll::Kestrune::UI::Main {

using namespace Engine;

namespace {
constexpr float Width = 1000;
constexpr float Height = 540;
// Two cards, the 16 gap between them and a 24 margin on either side fill the panel: (1000 - 48 -
// 16) / 2 = 468.
constexpr float CardWidth = (Width - 48 - 16) / 2;
constexpr float CardHeight = 80;
constexpr float Picture = 64;

UiImage& AddPicture(SceneObject& parent, float x, float y, float size) {
    UiImage& image = MenuLook::Paint(MenuLook::Place(parent, "Illustration", x, y, size, size), MenuLook::Text,
                                     nullptr);
    image.PreserveAspect = true;
    return image;
}

// An id without a sprite gives a null picture, and the image is then hidden instead of being drawn
// without one. A later repaint with a known id brings it back.
void SetPicture(UiImage& image, Icons::IconId id) {
    image.Picture = Icons::IconSprites::For(id);
    MenuLook::Show(image, image.Picture != nullptr);
}
}  // namespace

// Builds the elements once and leaves the texts and visibility that can change to the repaint
// below. The click handlers and the repaint hold the model by reference, so it has to outlive the
// view. The buttons only call the model; nothing on the screen changes until the model raises
// Changed.
SceneObject& BuildCampaignView(SceneObject& canvas, CampaignMenu& model) {
    SceneObject& root = MenuLook::FillParent(canvas, "CampaignMenu").Object();
    TextLabel& title = MenuLook::AddScreenTitle(root, 20);
    RectElement& panel = MenuLook::Place(root, "Panel", 140, 84, Width, Height);
    MenuLook::MakePanel(panel);

    // The campaign game in progress.
    RectElement& activeHeader = MenuLook::Place(panel.Object(), "ActiveGameHeader", 24, 10, Width - 48, 34);
    TextLabel& activeHeaderText = MenuLook::AddLabel(activeHeader.Object(), "", MenuLook::HeadingSize,
                                                     TextAnchor::MiddleLeft, MenuLook::Brass);
    activeHeaderText.Bold = true;
    RectElement& activeRow = MenuLook::Place(panel.Object(), "ActiveGamePanel", 24, 48, Width - 48, 84);
    MenuLook::Paint(activeRow, MenuLook::SlateLight, MenuLook::RoundedFill());
    UiImage& activePicture = AddPicture(activeRow.Object(), 12, 10, Picture);
    // The width leaves room for the two buttons: the row is 952 wide, the text runs from 92 to
    // 612, Continue starts at 624 and Delete at 786, ending 16 before the row's edge.
    TextLabel& activeText = MenuLook::AddPlainLabel(
        MenuLook::Place(activeRow.Object(), "GameInfoText", 92, 8, Width - 48 - 92 - 340, 68).Object(), "",
        MenuLook::BodySize, TextAnchor::MiddleLeft);
    MenuLook::MenuTextButton& activeContinue = MenuLook::AddButton(
        activeRow.Object(), "ContinueButton", Width - 48 - 328, 16, 150, 52, [&model] { model.ContinueClicked(); });
    MenuLook::MenuTextButton& activeDelete = MenuLook::AddButton(
        activeRow.Object(), "DeleteButton", Width - 48 - 166, 16, 150, 52, [&model] { model.DeleteClicked(); },
        true);
    RectElement& spacer = MenuLook::Place(panel.Object(), "Spacer", 24, 144, Width - 48, 2);
    MenuLook::Paint(spacer, {MenuLook::Brass.r, MenuLook::Brass.g, MenuLook::Brass.b, 0.35f}, nullptr);

    // The chapters: they move up when there is no campaign game.
    RectElement& chapters = MenuLook::Place(panel.Object(), "Chapters", 0, 152, Width, Height - 152);
    RectElement& chaptersHeader = MenuLook::Place(chapters.Object(), "ChaptersHeader", 24, 4, Width - 48, 34);
    TextLabel& chaptersHeaderText = MenuLook::AddLabel(chaptersHeader.Object(), "", MenuLook::HeadingSize,
                                                       TextAnchor::MiddleLeft, MenuLook::Brass);
    chaptersHeaderText.Bold = true;
    // What the repaint needs of one card. The pointers refer to elements owned by the scene, and
    // the card at index k belongs to the model's ChapterRows[k].
    struct Card {
        RectElement* rect;
        UiImage* picture;
        TextLabel* title;
        TextLabel* note;
        MenuLook::MenuTextButton* start;
        MenuLook::MenuTextButton* restart;
        MenuLook::MenuTextButton* cont;
    };
    std::vector<Card> cards;
    for (int k = 0; k < CampaignMenu::Chapters; ++k) {
        // Even indices go to the left column at 24, odd ones to the right at 24 + 484 = 508, which
        // ends at 976, again 24 from the panel's edge.
        const float x = 24 + static_cast<float>(k % 2) * (CardWidth + 16);
        // The integer division puts two cards on each line: k = 0 and 1 at 44, k = 2 and 3 at 132.
        // The fourth line ends at 308 + 80 = 388, exactly the container's height, so a ninth
        // chapter would need a new layout.
        const float y = 44 + static_cast<float>(k / 2) * (CardHeight + 8);
        RectElement& rect =
            MenuLook::Place(chapters.Object(), "Chapter" + std::to_string(k + 1) + "Panel", x, y, CardWidth, CardHeight);
        MenuLook::Paint(rect, MenuLook::SlateLight, MenuLook::RoundedFill());
        Card card{&rect, &AddPicture(rect.Object(), 8, 8, Picture), nullptr, nullptr, nullptr, nullptr, nullptr};
        card.title = &MenuLook::AddLabel(
            MenuLook::Place(rect.Object(), "ChapterInfoText", 82, 6, CardWidth - 82 - 150, 44).Object(), "",
            MenuLook::BodySize, TextAnchor::MiddleLeft);
        card.note = &MenuLook::AddLabel(
            MenuLook::Place(rect.Object(), "ActiveGameText", 82, 48, CardWidth - 82 - 150, 26).Object(), "",
            MenuLook::SmallSize, TextAnchor::MiddleLeft, MenuLook::Brass);
        // Start lies over the same area as Restart and Continue. The layout doesn't keep them
        // apart; the row's Visible flags decide which are seen. The handler copies k, because the
        // loop variable has moved on by the time of a click.
        card.start = &MenuLook::AddButton(rect.Object(), "StartButton", CardWidth - 140, 16, 128, 48,
                                          [&model, k] { model.StartChapterClicked(k); });
        // Calls the same handler as Start: whether a game is overwritten is for the model to ask,
        // not for the button.
        card.restart = &MenuLook::AddButton(rect.Object(), "RestartButton", CardWidth - 144, 4, 136, 34,
                                            [&model, k] { model.StartChapterClicked(k); }, true);
        card.cont = &MenuLook::AddButton(rect.Object(), "ContinueButton", CardWidth - 144, 42, 136, 34,
                                         [&model, k] { model.ChapterContinueClicked(k); });
        cards.push_back(card);
    }
    MenuLook::MenuTextButton& back =
        MenuLook::AddButton(root, "BackButton", 140, 640, 220, 56, [&model] { model.BackClicked(); });

    // The cards are copied because the vector is a local that ends with this function. The
    // captures by reference bind to the scene's elements themselves, so they stay valid after the
    // return for as long as those elements exist.
    auto repaint = [&model, cards, &title, &activeHeader, &activeHeaderText, &activeRow, &activePicture,
                    &activeText, &activeContinue, &activeDelete, &spacer, &chapters, &chaptersHeaderText,
                    &back] {
        title.SetText(model.Header);
        // Header, row and spacer follow one flag, the same one that moves the chapters below, so
        // no gap is left and nothing overlaps.
        MenuLook::Show(activeHeader, model.ActiveGameVisible);
        MenuLook::Show(activeRow, model.ActiveGameVisible);
        MenuLook::Show(spacer, model.ActiveGameVisible);
        activeHeaderText.SetText(model.ActiveGameHeader);
        activeText.SetText(model.ActiveGame.GameInfoText);
        SetPicture(activePicture, model.ActiveGameIllustration);
        activeContinue.SetText(model.ActiveGame.Continue.Label);
        activeContinue.SetIsInteractable(model.ActiveGame.Continue.Interactable);
        activeDelete.SetText(model.ActiveGame.Delete.Label);
        // With a campaign game the chapters start below the spacer, at 152; without one they take
        // the place of the hidden section, at 8. The height stays 388 in both cases, so the cards
        // keep their size and spacing.
        chapters.SetInsetAndSizeFromParentEdge(RectEdge::Top, model.ActiveGameVisible ? 152.0f : 8.0f,
                                               Height - 152);
        chaptersHeaderText.SetText(model.ChaptersHeader);
        for (int k = 0; k < CampaignMenu::Chapters; ++k) {
            const ChapterPanel& row = model.ChapterRows[k];
            const Card& card = cards[k];
            // Hiding the card's root hides its children too. The texts are still set for a hidden
            // row, and a row that isn't visible leaves a hole in the grid, as the cards are not
            // moved.
            MenuLook::Show(*card.rect, row.Visible);
            SetPicture(*card.picture, row.ChapterIllustration);
            card.title->SetText(row.ChapterInfoText);
            card.note->SetText(row.ActiveGameText);
            card.start->SetText(row.Start.Label);
            card.restart->SetText(row.Restart.Label);
            card.cont->SetText(row.Continue.Label);
            MenuLook::Show(*card.start, row.Start.Visible);
            MenuLook::Show(*card.restart, row.Restart.Visible);
            MenuLook::Show(*card.cont, row.Continue.Visible);
        }
        back.SetText(model.Back.Label);
    };
    // The subscription is kept in a component of the root, which ties the repaint to the life of
    // the elements it writes to.
    root.AddComponent<ViewSubscriptions>().Held.push_back(model.Changed.Subscribe(repaint));
    // Takes over what the model holds already, since a change raised before the subscription isn't
    // repeated. The screen is left inactive until it is shown from elsewhere.
    repaint();
    root.SetActive(false);
    return root;
}

}  // namespace Tremvoll::Kestrune::UI::Main
