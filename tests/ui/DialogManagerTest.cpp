/*
 * Exercises the dialog logic without a screen: a manager opens windows, a window takes presses and
 * typed text, and the result reaches the dialog's callback once the window is gone. Without a
 * presenter the close completes inside the press, so most tests read the answers straight
 * afterwards; SlowPresenter splits the two steps to show what happens in between. Answers collects
 * the results under a name, which reveals both their order and their origin. The last tests cover
 * the content texts, the ready-made error dialog and the look of each dialog type.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/services/StringProvider.h"
#include "ui/dialogs/DialogInputContent.h"
#include "ui/dialogs/DialogKeys.h"
#include "ui/dialogs/DialogManager.h"
#include "ui/dialogs/DialogTextContent.h"
#include "ui/dialogs/DialogTypeLook.h"

namespace Tremvoll::Kestrune::UI::Dialogs {
namespace {

using Strings::StringId;

// The answers that reached the callbacks, in order, by dialog name.
struct Answers {
    std::vector<std::pair<std::string, DialogResult>> seen;
    DialogCallback For(std::string name) {
        // The lambda keeps a pointer to this Answers, so the object has to stay in place and
        // outlive the dialogs that report to it. The name is copied and needs no such care.
        return [this, name](const DialogResult& r) { seen.emplace_back(name, r); };
    }
};

// Builds a question whose buttons follow the order of the keys, so with the default list index 0
// is OK and index 1 is CANCEL. The labels stay empty because these tests look at keys, not texts.
DialogInfo Question(Answers& answers, std::string name, std::vector<std::string> keys = {"OK", "CANCEL"}) {
    DialogInfo info;
    info.Type = DialogType::Question;
    for (auto& key : keys) info.Buttons.emplace_back(key, StringId::Empty);
    info.Callback = answers.For(std::move(name));
    return info;
}

// Holds the close back like a window that animates out, until Finish is called.
class SlowPresenter final : public DialogPresenter {
  public:
    int presented = 0;
    std::vector<std::function<void()>> pending;
    void Present(DialogWindow&) override { ++presented; }
    // Keeping whenGone instead of calling it leaves the window in its closing state; the dialog's
    // callback cannot run until Finish passes the call on.
    void Dismiss(DialogWindow&, std::function<void()> whenGone) override {
        pending.push_back(std::move(whenGone));
    }
    void Finish() {
        // The list is moved out before its entries run, so a callback that dismisses another
        // window adds to a fresh list and does not disturb this loop. That new entry waits for the
        // next Finish.
        auto now = std::move(pending);
        pending.clear();
        for (auto& done : now) done();
    }
};

TEST(DialogManager, EveryShowOpensOneMoreWindowOnTopAndEachReportsToItsOwnCallback) {
    DialogManager manager;
    Answers answers;
    DialogWindow& first = manager.Show(Question(answers, "first"));
    DialogWindow& second = manager.Show(Question(answers, "second"));
    ASSERT_EQ(manager.Windows().size(), 2u);
    EXPECT_EQ(manager.Top(), &second);

    // The windows are answered in the reverse of their opening order, so the names in seen show
    // that a result follows its own window and not the position in the stack.
    EXPECT_TRUE(second.PressButton(1));
    EXPECT_TRUE(first.PressButton(0));
    ASSERT_EQ(answers.seen.size(), 2u);
    EXPECT_EQ(answers.seen[0].first, "second");
    EXPECT_EQ(answers.seen[0].second.ButtonPressed, "CANCEL");
    EXPECT_EQ(answers.seen[1].first, "first");
    EXPECT_EQ(answers.seen[1].second.ButtonPressed, "OK");
    EXPECT_TRUE(manager.Windows().empty());
    // By now both windows have closed; an update with nothing left open has to pass without
    // trouble.
    manager.Update();
}

TEST(DialogManager, OnlyTheFirstAnswerCountsWhileTheWindowAnimatesOut) {
    SlowPresenter presenter;
    DialogManager manager(&presenter);
    Answers answers;
    DialogWindow& window = manager.Show(Question(answers, "q"));
    EXPECT_EQ(presenter.presented, 1);

    EXPECT_TRUE(window.PressButton(0));
    // The first press has already moved the window to Closing, so a second button and the
    // background are both refused and cannot replace OK.
    EXPECT_FALSE(window.PressButton(1));
    EXPECT_FALSE(window.ClickBackground());
    EXPECT_EQ(window.CurrentState(), DialogWindow::State::Closing);
    EXPECT_TRUE(answers.seen.empty()) << "the callback waits for the window to be gone";

    presenter.Finish();
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(answers.seen[0].second.ButtonPressed, "OK");
    EXPECT_TRUE(manager.Windows().empty());
}

TEST(DialogManager, BackgroundClosesWithTheEmptyKeyOnlyWhenTheDialogAllowsIt) {
    for (const bool allowed : {true, false}) {
        DialogManager manager;
        Answers answers;
        // The braces pass an empty key list instead of the default OK and CANCEL, which leaves the
        // background as the one way to answer.
        DialogInfo info = Question(answers, "story", {});
        info.CloseByBackgroundClick = allowed;
        DialogWindow& window = manager.Show(std::move(info));

        EXPECT_EQ(window.ClickBackground(), allowed);
        // In the allowed case the window has already closed here, yet the reference is still used.
        // The test therefore relies on the window object outliving its own close.
        EXPECT_EQ(window.PressButton(0), false) << "a dialog without buttons has no button to press";
        if (allowed) {
            ASSERT_EQ(answers.seen.size(), 1u);
            // The key is present but empty, which differs from a missing key: that one marks the
            // result of a button inside the content.
            EXPECT_EQ(answers.seen[0].second.ButtonPressed, std::optional<std::string>(""));
        } else {
            EXPECT_TRUE(answers.seen.empty());
            EXPECT_EQ(manager.Windows().size(), 1u);
        }
    }
}

TEST(DialogManager, OnlyTheFirstThreeButtonsAreShownAndPressable) {
    DialogManager manager;
    Answers answers;
    DialogWindow& window = manager.Show(Question(answers, "four", {"A", "B", "C", "D"}));
    EXPECT_EQ(window.Info().ShownButtons().size(), 3u);
    // Index 3 is D, the fourth button, which is not shown. The refused press leaves the window
    // open, so C at index 2 can still answer.
    EXPECT_FALSE(window.PressButton(3));
    EXPECT_TRUE(window.PressButton(2));
    EXPECT_EQ(answers.seen.at(0).second.ButtonPressed, "C");
}

TEST(DialogManager, ACallbackMayShowTheNextDialogAtOnce) {
    DialogManager manager;
    Answers answers;
    DialogInfo info = Question(answers, "first");
    // This replaces the callback set by Question, so the answer to the first dialog is not
    // recorded and "next" becomes the first entry in seen.
    info.Callback = [&](const DialogResult&) { manager.Show(Question(answers, "next")); };
    manager.Show(std::move(info)).PressButton(0);
    // The new window is opened while the old one is still finishing its close. The count of one
    // shows that the old window has left the list and the new one was not removed with it.
    ASSERT_EQ(manager.Windows().size(), 1u);
    EXPECT_TRUE(manager.Top()->IsOpen());
    // The update gives the manager a chance to tidy up after the first dialog; the press that
    // follows shows that the second one survived it.
    manager.Update();
    EXPECT_TRUE(manager.Top()->PressButton(0));
    EXPECT_EQ(answers.seen.at(0).first, "next");
}

TEST(DialogManager, ANullCallbackClosesQuietly) {
    DialogManager manager;
    DialogInfo info;
    info.Buttons.emplace_back("OK", StringId::Empty);
    info.Callback = nullptr;
    EXPECT_TRUE(manager.Show(std::move(info)).PressButton(0));
    EXPECT_TRUE(manager.Windows().empty());
}

TEST(DialogManager, InstanceIsTheManagerEnabledLast) {
    DialogManager scene;
    // Constructing a manager is enough to make it the instance, without a call to OnEnable.
    EXPECT_EQ(DialogManager::Instance(), &scene);
    {
        DialogManager other;
        EXPECT_EQ(DialogManager::Instance(), &other);
        // Enabling the older manager again takes the instance back while the newer one still
        // exists. When the newer one is destroyed at the end of the block, it must not clear an
        // instance that is no longer itself.
        scene.OnEnable();
        EXPECT_EQ(DialogManager::Instance(), &scene);
    }
    EXPECT_EQ(DialogManager::Instance(), &scene);
    { DialogManager gone; }
    // The short-lived manager took over as the instance and cleared it on destruction. There is no
    // fallback to the scene manager, although that one still exists.
    EXPECT_EQ(DialogManager::Instance(), nullptr) << "a destroyed manager is not left behind";
}

TEST(DialogResult, InputsCarryTheTypedTextsAndAnUnknownKeyReadsEmpty) {
    DialogManager manager;
    Answers answers;
    DialogInfo info = Question(answers, "login", {"LOGIN"});
    info.AddContent<DialogInputContent>("EMAIL", StringId::AccountLinkAccountLoginEmail);
    info.AddContent<DialogPasswordInputContent>("PASSWORD", StringId::AccountLinkAccountLoginPassword);
    // A string as second argument sets the initial text, whereas a StringId in the same place sets
    // the placeholder.
    info.AddContent<DialogInputContent>("NEW_NAME", std::string("Ada"));
    DialogWindow& window = manager.Show(std::move(info));

    window.SetInputText("EMAIL", "ada@example.org");
    window.SetInputText("PASSWORD", "secret");
    // The dialog has no CODE field, so this text is dropped: the result still holds three entries
    // and reading CODE gives an empty string.
    window.SetInputText("CODE", "ignored");
    window.PressButton(0);

    const DialogResult& result = answers.seen.at(0).second;
    ASSERT_EQ(result.InputValues.size(), 3u);
    EXPECT_EQ(result.InputValues.EntryAt(0).first, "EMAIL") << "fields in content order";
    EXPECT_EQ(result.InputValue("EMAIL"), "ada@example.org");
    EXPECT_EQ(result.InputValue("PASSWORD"), "secret") << "the plain text, not the mask";
    EXPECT_EQ(result.InputValue("NEW_NAME"), "Ada") << "an untouched field keeps its initial text";
    EXPECT_EQ(result.InputValue("CODE"), "");
}

TEST(DialogResult, AContentButtonSeesTheCurrentInputsWithoutAKeyAndLeavesTheDialogOpen) {
    DialogManager manager;
    Answers answers;
    DialogInfo info = Question(answers, "reset", {"CHANGE", "CANCEL"});
    info.AddContent<DialogInputContent>("EMAIL", StringId::AccountLinkAccountForgotEmail);
    std::optional<DialogResult> sent;
    info.AddContent<DialogButtonContent>(StringId::AccountLinkAccountLoginForgotPasswordSend,
                                         [&](const DialogResult& r) { sent = r; });
    DialogWindow& window = manager.Show(std::move(info));
    window.SetInputText("EMAIL", "a@b.c");

    // The index counts all content items, not just the buttons: 0 is the e-mail field and 1 is the
    // send button.
    EXPECT_FALSE(window.PressContentButton(0)) << "an input is no button";
    EXPECT_TRUE(window.PressContentButton(1));
    ASSERT_TRUE(sent);
    EXPECT_FALSE(sent->ButtonPressed.has_value());
    EXPECT_EQ(sent->InputValue("EMAIL"), "a@b.c");
    EXPECT_TRUE(window.IsOpen());
    EXPECT_TRUE(answers.seen.empty());
}

// Supplies texts from a map for as long as it lives. Destruction installs null rather than the
// previous service, so two of these must not overlap. An id missing from the map yields nullopt,
// not an empty text.
class FixedTexts final : public Strings::TextService {
  public:
    FixedTexts() { Strings::StringProvider::Install(this); }
    ~FixedTexts() override { Strings::StringProvider::Install(nullptr); }
    std::map<StringId, std::string> Texts;
    std::optional<std::string> Find(StringId id) const override {
        const auto found = Texts.find(id);
        return found == Texts.end() ? std::nullopt : std::optional(found->second);
    }
};

TEST(DialogContent, AFormatWinsOverThePlainTextAndFillsItsParameter) {
    FixedTexts texts;
    texts.Texts = {{StringId::EmptyFormat, "{0}"},
                   {StringId::ResourceWood, "Wood"},
                   {StringId::MainMenuVersionFormat, "Version {0} ({0})"}};
    struct Case {
        DialogTextContent item;
        std::string shown;
    };
    const Case cases[] = {
        {DialogTextContent(StringId::ResourceWood), "Wood"},
        {DialogTextContent(StringId::MainMenuVersionFormat, "1.99"), "Version 1.99 (1.99)"},
        {DialogTextContent(StringId::EmptyFormat, "{0}"), "{0}"},  // a parameter is not filled again
    };
    for (const auto& c : cases) EXPECT_EQ(c.item.ShownText(), c.shown);

    const DialogInputContent keyOnly("EMAIL");
    EXPECT_EQ(keyOnly.ShownPlaceholder(), "") << "a field made with its key alone has an empty placeholder";
    EXPECT_EQ(keyOnly.InputValue, "");
    EXPECT_FALSE(keyOnly.IsPassword);

    const DialogInputContent withText("NEW_NAME", std::string("Ada"));
    EXPECT_EQ(withText.Placeholder, StringId::Empty);
    EXPECT_EQ(withText.PlaceholderFormat, StringId::Empty);
    EXPECT_EQ(withText.InputValue, "Ada");
}

TEST(DialogInfo, ErrorDialogIsAnErrorWithItsMessageAndOneOkButton) {
    const DialogInfo info = DialogInfo::ErrorDialog(
        StringId::AssertDialogTitle, StringId::ActiveGameCouldNotLoad, StringId::AccountErrorOk);
    EXPECT_EQ(info.Type, DialogType::Error);
    EXPECT_EQ(info.Title, StringId::AssertDialogTitle);
    ASSERT_EQ(info.Content.size(), 1u);
    EXPECT_EQ(static_cast<const DialogTextContent&>(*info.Content[0]).Text, StringId::ActiveGameCouldNotLoad);
    ASSERT_EQ(info.Buttons.size(), 1u);
    EXPECT_EQ(info.Buttons[0].Id, "OK");
    EXPECT_EQ(info.Buttons[0].Type, ButtonType::Normal);
    EXPECT_TRUE(info.CloseByBackgroundClick);
}

TEST(DialogTypeLook, NoneShowsNoIconAndPlaysTheInfoSound) {
    EXPECT_FALSE(DialogTypeLook::Of(DialogType::None).Icon);
    EXPECT_EQ(DialogTypeLook::Of(DialogType::None).Sound, Audio::AudioId::DialogInfo);
    EXPECT_EQ(DialogTypeLook::Of(DialogType::Story).Sound, Audio::AudioId::StoryEvent);
    EXPECT_EQ(DialogTypeLook::Of(DialogType::Tutorial).Icon, Icons::IconId::DialogTutorial);
    // Unlike None, which falls back to the info sound, the type with the value 9 has no sound at
    // all.
    EXPECT_FALSE(DialogTypeLook::Of(static_cast<DialogType>(9)).Sound);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Dialogs
