/*
 * Clicks go out to whichever GuideHintListener is installed at the moment of the click, while
 * texts and flags come in through UpdateUi, which the setters run after each change.
 */
#include "ui/controls/buttons/GuideHint.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "ui/controls/buttons/FocusVeil.h"

namespace Tremvoll::Kestrune::UI::Controls::Buttons {

void GuideHint::OnCreated() {
    if (auto* button = ContinueButton.Get())
        button->OnClick.AddListener([] { GuideHintListener::Instance().HandleGuideHintContinueButtonClick(); });
    if (auto* button = SkipButton.Get())
        button->OnClick.AddListener([] { GuideHintListener::Instance().HandleGuideHintSkipButtonClick(); });
}

void GuideHint::UpdateUi() {
    if (auto* text = HintText.Get()) text->SetText(hint_);
    if (auto* button = ContinueButton.Get()) button->Object().SetActive(showContinueButton_);
    // A hidden button keeps its old caption; showing it runs this method again and writes the text
    // stored in the meantime.
    if (showContinueButton_)
        if (auto* label = ContinueButtonLabel.Get()) label->SetText(continueButtonText_);
    if (auto* button = SkipButton.Get()) button->Object().SetActive(showSkipButton_);
    if (showSkipButton_)
        if (auto* label = SkipButtonLabel.Get()) label->SetText(skipButtonText_);
}

}  // namespace Tremvoll::Kestrune::UI::Controls::Buttons
