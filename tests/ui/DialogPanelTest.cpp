#include <gtest/gtest.h>

#include <vector>

#include "core/services/AudioManager.h"
#include "core/services/StringProvider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectElement.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "ui/UiWorld.h"
#include "ui/controls/buttons/TextButton.h"
#include "ui/dialogs/DialogAmountContent.h"
#include "ui/dialogs/DialogContentPanels.h"
#include "ui/dialogs/DialogImageContent.h"
#include "ui/dialogs/DialogInputContent.h"
#include "ui/dialogs/DialogPanel.h"
#include "ui/dialogs/DialogTextContent.h"
#include "ui/icons/IconSprites.h"

namespace Tremvoll::Kestrune::UI::Dialogs {
namespace {

using Audio::AudioId;
using Engine::RectElement;
using Strings::StringId;

// Records the effects in the order they are played. It has to exist before the dialog is shown, or
// the opening sound goes unheard.
struct HeardSounds final : Audio::AudioService {
    std::vector<AudioId> played;
    HeardSounds() { Audio::AudioManager::Install(this); }
    ~HeardSounds() override { Audio::AudioManager::Install(nullptr); }
    void PlayEffect(AudioId id) override { played.push_back(id); }
};

// Sets up a complete dialog screen. The members are initialised in the order they are declared,
// which matters here: the world needs the clock, and the layer is created in the world.
struct Dialogs {
    Engine::ManualClock clock;
    Engine::World world{clock};
    DialogLayer& layer = DialogLayer::Create(world);
    std::vector<DialogResult> answers;

    Dialogs() {
        // The canvas size is fixed because Centre and the tap positions count on a height of 720.
        layer.Object().GetComponent<Engine::Canvas>()->SetScreenSize(glm::vec2(1280, 720));
        Frame();
    }
    void Frame(double seconds = 0.05) {
        // Time moves only through this call, so animations advance by a known amount and not with
        // the speed of the machine.
        clock.Advance(seconds);
        world.Step();
    }
    DialogPanel& Show(DialogInfo info) {
        // Any callback already in the info is replaced by the recorder. A test that needs its own
        // callback has to go to the manager directly.
        info.Callback = [this](const DialogResult& r) { answers.push_back(r); };
        DialogWindow& window = DialogManager::Instance()->Show(std::move(info));
        Frame();
        return *layer.PanelOf(window);
    }
    // Returns the middle of an element as a pointer position. Corners 0 and 2 lie opposite each
    // other and count y upwards, while the pointer counts it from the top: a middle at (640, 180)
    // becomes (640, 540).
    glm::vec2 Centre(const RectElement& r) const {
        const auto c = r.WorldCorners();
        const glm::vec2 mid = (glm::vec2(c[0]) + glm::vec2(c[2])) / 2.0f;
        return {mid.x, 720 - mid.y};
    }
    void TapAt(glm::vec2 at) {
        // The layout is brought up to date first, so that the press is tested against the current
        // positions and not those of the last frame.
        Engine::Canvas::ForceUpdateCanvases(world);
        auto& pointer = Engine::PointerRouter::Of(world);
        pointer.Press(0, at);
        pointer.Release(0, at);
    }
    void Tap(const Engine::SceneObject& o) { TapAt(Centre(*o.GetComponent<RectElement>())); }
    void Settle() {
        // Ten frames of 0.05 make half a second of world time. The tests rely on that being enough
        // for a window to finish opening or closing.
        for (int i = 0; i < 10; ++i) Frame();
    }
};

// The info carries one text item, so content added by a test lands at index 1 unless the content
// is cleared first.
DialogInfo Question(std::vector<std::string> keys = {"OK", "CANCEL"}) {
    DialogInfo info;
    info.Type = DialogType::Question;
    info.Title = StringId::Empty;
    for (auto& key : keys) info.Buttons.emplace_back(key, StringId::Empty);
    info.AddContent<DialogTextContent>(StringId::Empty);
    return info;
}

TEST(DialogPanel, TwoQuickPressesReportOnlyTheFirstKeyAndTheCallbackRunsOnce) {
    Dialogs d;
    DialogPanel& panel = d.Show(Question());
    d.Settle();
    d.Tap(panel.Buttons[1]->Object());
    // No frame passes between the two taps, so this one arrives while the window is still closing
    // from CANCEL.
    d.Tap(panel.Buttons[0]->Object());
    d.Settle();
    ASSERT_EQ(d.answers.size(), 1u);
    EXPECT_EQ(d.answers[0].ButtonPressed, "CANCEL");
    EXPECT_TRUE(DialogManager::Instance()->Windows().empty());
}

TEST(DialogPanel, TheBackdropClosesWithTheEmptyKeyOnlyWhenTheDialogAllowsIt) {
    for (bool allowed : {true, false}) {
        Dialogs d;
        DialogInfo info = Question();
        info.CloseByBackgroundClick = allowed;
        d.Show(std::move(info));
        d.Settle();
        d.TapAt({20, 20});  // outside the window
        d.Settle();
        ASSERT_EQ(d.answers.size(), allowed ? 1u : 0u);
        if (allowed) {
            // This comparison also fails for a result without a key, since an empty optional is
            // not equal to an empty string.
            EXPECT_EQ(d.answers[0].ButtonPressed, "");
        }
    }
}

TEST(DialogPanel, TheTypeGivesTheHeaderIconAndTheOpeningSound) {
    struct Case {
        DialogType type;
        Icons::IconId icon;
        AudioId sound;
    };
    const Case cases[] = {
        {DialogType::Warning, Icons::IconId::DialogWarning, AudioId::DialogWarning},
        {DialogType::Story, Icons::IconId::DialogStory, AudioId::StoryEvent},
        {DialogType::Tutorial, Icons::IconId::DialogTutorial, AudioId::DialogInfo},
        {DialogType::None, Icons::IconId::None, AudioId::DialogInfo},
    };
    for (const auto& c : cases) {
        // Declared before Dialogs, so it is installed ahead of the world and destroyed after it.
        HeardSounds sounds;
        Dialogs d;
        DialogInfo info = Question();
        info.Type = c.type;
        DialogPanel& panel = d.Show(std::move(info));
        // Comparing the whole list also proves that the sound was played exactly once.
        EXPECT_EQ(sounds.played, std::vector<AudioId>{c.sound});
        // For None the icon is switched off while the header panel around it stays active.
        EXPECT_EQ(panel.NoImageHeaderIcon->Enabled(), c.type != DialogType::None);
        if (c.icon != Icons::IconId::None) {
            EXPECT_EQ(panel.NoImageHeaderIcon->Picture, Icons::IconSprites::For(c.icon));
        }
        EXPECT_TRUE(panel.NoImageHeaderPanel->ActiveSelf());
        EXPECT_FALSE(panel.HeaderImagePanel->ActiveSelf());
    }
}

TEST(DialogPanel, AHeaderPictureReplacesTheTypeIconAndTakesTheTitle) {
    Dialogs d;
    DialogInfo info = Question();
    info.HeaderImage = Icons::IconId::StoryShipwrecked;
    info.Title = StringId(13455);
    DialogPanel& panel = d.Show(std::move(info));
    EXPECT_FALSE(panel.NoImageHeaderPanel->ActiveSelf());
    EXPECT_TRUE(panel.HeaderImagePanel->ActiveSelf());
    EXPECT_TRUE(panel.WithImageHeaderPanel->ActiveSelf());
    EXPECT_EQ(panel.HeaderImage->Picture, Icons::IconSprites::For(Icons::IconId::StoryShipwrecked));
    // The title has to reach the label that belongs to the picture header; its wording is not
    // checked.
    EXPECT_FALSE(panel.WithImageHeaderText->Text().empty());
}

TEST(DialogPanel, AResourceAmountShowsOnlyItsNonZeroResourcesNegativeOnesIncluded) {
    Dialogs d;
    DialogInfo info = Question();
    info.Content.clear();
    // The order is food, wood, stone, gold. A row is hidden for zero and not for values below one,
    // so the -2 of gold stays visible with its sign.
    info.AddContent<DialogResourceAmountContent>(Logic::ResourcesAmount{0, 5, 0, -2});
    DialogPanel& panel = d.Show(std::move(info));
    ASSERT_EQ(panel.ContentPanel.size(), 1u);
    // The panels follow the order of the content. The cast gives null if another kind of panel was
    // built for the item, and the assertion then stops the test before the pointer is used.
    auto* amounts = dynamic_cast<DialogResourceAmountPanel*>(panel.ContentPanel[0].Get());
    ASSERT_TRUE(amounts);
    EXPECT_FALSE(amounts->FoodPanel->ActiveSelf());
    EXPECT_TRUE(amounts->WoodPanel->ActiveSelf());
    EXPECT_FALSE(amounts->StonePanel->ActiveSelf());
    EXPECT_TRUE(amounts->GoldPanel->ActiveSelf());
    EXPECT_EQ(amounts->WoodText->Text(), "5");
    EXPECT_EQ(amounts->GoldText->Text(), "-2");
}

TEST(DialogPanel, APasswordIsMaskedOnScreenAndArrivesPlainInTheResult) {
    Dialogs d;
    DialogInfo info = Question({"LOGIN"});
    info.Content.clear();
    info.AddContent<DialogInputContent>("EMAIL", StringId::Empty);
    info.AddContent<DialogPasswordInputContent>("PASSWORD");
    DialogPanel& panel = d.Show(std::move(info));
    auto* email = dynamic_cast<DialogInputPanel*>(panel.ContentPanel[0].Get());
    auto* password = dynamic_cast<DialogInputPanel*>(panel.ContentPanel[1].Get());
    ASSERT_TRUE(email && password);
    email->Input->SetText("ada@example.org");
    password->Input->SetText("s3cret");
    d.Frame();
    // Six bullets stand for the six characters of s3cret. The mask affects the label alone, since
    // the result further down still holds the typed text.
    EXPECT_EQ(password->Input->TextComponent->Text(), "\u2022\u2022\u2022\u2022\u2022\u2022");
    d.Settle();
    d.Tap(panel.Buttons[0]->Object());
    d.Settle();
    ASSERT_EQ(d.answers.size(), 1u);
    EXPECT_EQ(d.answers[0].InputValue("PASSWORD"), "s3cret");
    EXPECT_EQ(d.answers[0].InputValue("EMAIL"), "ada@example.org");
}

TEST(DialogPanel, AContentButtonReportsWithoutAKeyAndLeavesTheDialogOpen) {
    Dialogs d;
    DialogInfo info = Question();
    std::vector<DialogResult> contentAnswers;
    info.AddContent<DialogButtonContent>(StringId::Empty,
                                         [&](const DialogResult& r) { contentAnswers.push_back(r); });
    DialogPanel& panel = d.Show(std::move(info));
    d.Settle();
    // Index 0 is the text item that Question adds, so the button comes second.
    auto* buttonPanel = dynamic_cast<DialogButtonPanel*>(panel.ContentPanel[1].Get());
    ASSERT_TRUE(buttonPanel);
    d.Tap(buttonPanel->Button->Object());
    d.Settle();
    ASSERT_EQ(contentAnswers.size(), 1u);
    EXPECT_FALSE(contentAnswers[0].ButtonPressed.has_value());
    EXPECT_TRUE(d.answers.empty());
    EXPECT_EQ(DialogManager::Instance()->Windows().size(), 1u);
}

TEST(DialogPanel, TheCallbackRunsAfterTheWindowIsHiddenAndMayOpenTheNextDialog) {
    Dialogs d;
    DialogInfo info = Question();
    bool hiddenWhenCalled = false;
    // The panel exists only after Show returns, so the callback captures this pointer by reference
    // and reads it later, when the tap has closed the window.
    DialogPanel* first = nullptr;
    info.Callback = [&](const DialogResult&) {
        hiddenWhenCalled = !first->Object().ActiveSelf();
        DialogManager::Instance()->Show(Question());
    };
    DialogWindow& window = DialogManager::Instance()->Show(std::move(info));
    first = d.layer.PanelOf(window);
    d.Settle();
    d.Tap(first->Buttons[0]->Object());
    d.Settle();
    EXPECT_TRUE(hiddenWhenCalled);
    // The one window left is the dialog opened by the callback, and it has to be still open, not
    // caught up in the close of the first.
    ASSERT_EQ(DialogManager::Instance()->Windows().size(), 1u);
    EXPECT_TRUE(DialogManager::Instance()->Top()->IsOpen());
}

TEST(DialogButton, ADestructiveAnswerIsPaintedDestructiveLabelIncluded) {
    Dialogs d;
    DialogInfo info;
    info.Buttons.emplace_back("CANCEL", StringId::Empty);
    info.Buttons.push_back(DialogDestructiveButtonInfo("DELETE", StringId::Empty));
    DialogPanel& panel = d.Show(std::move(info));
    auto* normal = panel.Buttons[0]->Button();
    auto* destructive = panel.Buttons[1]->Button();
    EXPECT_FALSE(normal->IsDestructive());
    EXPECT_TRUE(destructive->IsDestructive());
    // The label is compared with that of the normal button and not with a fixed colour, so the
    // palette can change without touching this test.
    EXPECT_NE(destructive->TextElement->Color, normal->TextElement->Color);
    EXPECT_FALSE(panel.Buttons[2]->Object().ActiveSelf());  // two answers, two slots
}

TEST(DialogManager, TheInstanceIsClearedWithTheLayerThatOwnsIt) {
    {
        Dialogs d;
        EXPECT_EQ(DialogManager::Instance(), d.layer.Manager());
        d.layer.Object().Destroy();
        // Destroy is followed by a frame before the check, so that the removal has been carried
        // out by the time the instance is read.
        d.Frame();
        EXPECT_EQ(DialogManager::Instance(), nullptr);
    }
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Dialogs

namespace Tremvoll::Kestrune::UI::Dialogs {
namespace {

// Knows a single format and returns nullopt for other ids.
struct FormatText final : Strings::TextService {
    FormatText() { Strings::StringProvider::Install(this); }
    ~FormatText() override { Strings::StringProvider::Install(nullptr); }
    std::optional<std::string> Find(StringId id) const override {
        if (id == StringId::ActiveGameDeleteConfirmMessage) return "Delete the game of {0}?";
        return std::nullopt;
    }
};

TEST(DialogPanel, ANameInAFormattedTextIsShownAsTyped) {
    FormatText texts;
    Dialogs d;
    DialogInfo info = Question();
    info.Content.clear();
    // The parameter plays a player name full of markup: a bold tag, a line break and a picture
    // tag.
    info.AddContent<DialogTextContent>(StringId::ActiveGameDeleteConfirmMessage, "<b>Eve</b>\n<sprite name=gold>");
    DialogPanel& panel = d.Show(std::move(info));
    auto* text = dynamic_cast<DialogTextPanel*>(panel.ContentPanel[0].Get());
    ASSERT_TRUE(text);
    // Each opening angle bracket is followed by U+2060, an invisible word joiner, which keeps the
    // label from reading a tag while the name looks as typed. The line break has become a space.
    EXPECT_EQ(text->Text->Text(), "Delete the game of <\u2060b>Eve<\u2060/b> <\u2060sprite name=gold>?");
    // The text alone does not show how the label reads it, so the laid-out pieces are checked too:
    // none may be bold or turned into a picture.
    for (const auto& line : text->Text->Layout(-1))
        for (const auto& piece : line.Pieces) {
            EXPECT_FALSE(piece.Bold);
            EXPECT_FALSE(piece.Picture);
        }
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Dialogs
