// A one-line text entry: typed and composed text (input methods for Chinese), backspace, a caret, a
// placeholder while empty, and a password mode that shows each character as a bullet.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiEvent.h"

namespace Tremvoll::Kestrune::Engine {

enum class InputContentType { Standard = 0, Password = 1 };

class InputField final : public Selectable, public PointerClickHandler {
  public:
    static constexpr std::string_view MaskCharacter = "\u2022";
    static constexpr double CaretBlinkSeconds = 0.5;

    Handle<TextLabel> TextComponent;
    Handle<TextLabel> Placeholder;
    InputContentType ContentType = InputContentType::Standard;
    int CharacterLimit = 0;  // 0: none
    UiEvent<const std::string&> OnValueChanged;
    UiEvent<const std::string&> OnEndEdit;

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

    bool IsFocused() const { return focused_; }
    void Focus();
    void Unfocus();
    // What the keyboard and the input method deliver; the frame feeds them from the input while focused.
    void Type(std::string_view utf8);
    void Backspace();
    void SetComposition(std::string composing);
    // What the text label shows now (masked, with the composition and the caret).
    std::string Shown() const;

    void OnPointerClick(const PointerEvent&) override;

  protected:
    std::unique_ptr<Component> Clone() const override {
        auto copy = std::make_unique<InputField>(*this);
        copy->focused_ = false;
        copy->composition_.clear();
        return copy;
    }
    void RemapReferences(const CloneMap& map) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

  private:
    void Set(std::string text, bool notify);
    void Refresh();

    std::string text_;
    std::string composition_;
    bool focused_ = false;
    double focusTime_ = 0.0;
};

}  // namespace Tremvoll::Kestrune::Engine
