/*
 * Keeps one line of UTF-8 text and mirrors it into a label. While focused, each frame takes typed
 * text, composition, backspace and the ending keys from the input service; edits pass through Set,
 * which applies the character limit, refreshes the labels and raises OnValueChanged. Focus starts
 * the platform's text input; Unfocus stops it, drops the composition and raises OnEndEdit. The
 * text is stored unmasked, and Shown adds mask, composition and caret for display.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Window.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerRouter.h"

namespace Tremvoll::Kestrune::Engine {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code points:
// the three-byte bullet counts as one.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t CodePoints(std::string_view s) {
    std::size_t n = 0;
    for (char c : s) n += IsContinuation(c) ? 0 : 1;
    return n;
}

}  // namespace

void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    TextComponent = map.Map(TextComponent);
    Placeholder = map.Map(Placeholder);
}

void InputField::OnEnabled() {
    Selectable::OnEnabled();
    Refresh();
}

void InputField::OnDisabled() {
    // Ends the editing first, so a field disabled while focused still stops text input and raises
    // OnEndEdit.
    Unfocus();
    Selectable::OnDisabled();
}

void InputField::Focus() {
    if (focused_ || !Usable()) return;
    focused_ = true;
    focusTime_ = Time().TimeSinceStart;
    // SDL is called only when the world has a window; the focus state works without one.
    if (OwnerWorld().Service<Window>()) SDL_StartTextInput();
    Refresh();
}

void InputField::Unfocus() {
    if (!focused_) return;
    // Cleared before the callback, so a call to Unfocus from an OnEndEdit handler returns at once.
    focused_ = false;
    composition_.clear();
    if (OwnerWorld().Service<Window>()) SDL_StopTextInput();
    Refresh();
    OnEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEvent&) {
    Focus();
}

void InputField::Type(std::string_view utf8) {
    std::string text = text_;
    for (std::size_t at = 0; at < utf8.size();) {
        // Takes one whole code point at a time, so the limit can't split a character's bytes.
        std::size_t length = 1;
        while (at + length < utf8.size() && IsContinuation(utf8[at + length])) ++length;
        const std::string_view piece = utf8.substr(at, length);
        at += length;
        if (piece[0] == '\n' || piece[0] == '\r' || piece[0] == '\t') continue;  // one line only
        if (CharacterLimit > 0 && CodePoints(text) >= static_cast<std::size_t>(CharacterLimit)) break;
        text.append(piece);
    }
    // Typed text ends the composition, which would otherwise still be shown after it.
    composition_.clear();
    Set(std::move(text), true);
}

void InputField::Backspace() {
    if (text_.empty()) return;
    std::string text = text_;
    // Walks back to the lead byte so that a multi-byte code point goes in one step.
    std::size_t end = text.size() - 1;
    while (end > 0 && IsContinuation(text[end])) --end;
    text.erase(end);
    Set(std::move(text), true);
}

void InputField::SetComposition(std::string composing) {
    composition_ = std::move(composing);
    Refresh();
}

void InputField::Set(std::string text, bool notify) {
    if (CharacterLimit > 0) {
        // Stops at the lead byte of the first code point past the limit: with a limit of 2, "añb"
        // is cut at byte 3, leaving "añ".
        std::size_t count = 0, at = 0;
        for (; at < text.size(); ++at)
            if (!IsContinuation(text[at]) && ++count > static_cast<std::size_t>(CharacterLimit)) break;
        text.resize(at);
    }
    // Compared before the move empties the argument; setting the same text again refreshes the
    // labels but raises nothing.
    const bool changed = text != text_;
    text_ = std::move(text);
    Refresh();
    if (changed && notify) OnValueChanged.Invoke(text_);
}

std::string InputField::Shown() const {
    std::string shown;
    if (ContentType == InputContentType::Password)
        for (std::size_t i = 0, n = CodePoints(text_); i < n; ++i) shown += MaskCharacter;
    else
        shown = text_;
    shown += composition_;
    // Phases count from the moment of focus: the caret is on for the first 0.5 s, off for the
    // next, and so on.
    const bool caretOn =
        focused_ && static_cast<long>((Time().TimeSinceStart - focusTime_) / CaretBlinkSeconds) % 2 == 0;
    if (caretOn) shown += "|";
    return shown;
}

void InputField::Refresh() {
    if (!IsCreated()) return;
    if (TextLabel* label = TextComponent.Get()) {
        label->RichText = false;  // what the user types is shown as typed
        label->SetText(Shown());
    }
    if (TextLabel* placeholder = Placeholder.Get())
        placeholder->SetEnabled(text_.empty() && composition_.empty());
}

void InputField::OnFrame() {
    const Input* input = OwnerWorld().Service<Input>();
    if (focused_ && input) {
        // A press anywhere else ends the editing.
        const bool pressed =
            input->GetMouseButtonDown(MouseButton::Left) ||
            (!input->Touches().empty() && input->Touches().front().Phase == TouchPhase::Began);
        if (pressed) {
            const glm::vec2 at = input->GetMouseButtonDown(MouseButton::Left)
                                     ? input->MousePosition()
                                     : input->Touches().front().Position;
            const Graphic* hit = PointerRouter::Of(OwnerWorld()).Raycast(at);
            // A hit on the field's own object or on anything below it keeps the focus.
            if (!hit || !(&hit->Object() == &Object() || hit->Object().IsDescendantOf(Object()))) {
                Unfocus();
                return;
            }
        }
        if (!input->TextInput().empty()) Type(input->TextInput());
        // Compared after Type, which clears the composition, so one that is still in progress is
        // put back.
        if (input->Composition() != composition_) SetComposition(input->Composition());
        if (input->GetKeyDownOrRepeat(SDLK_BACKSPACE)) Backspace();
        if (input->GetKeyDown(SDLK_RETURN) || input->GetKeyDown(SDLK_KP_ENTER) ||
            input->GetKeyDown(SDLK_ESCAPE)) {
            Unfocus();
            return;
        }
    }
    if (focused_) Refresh();  // the caret blinks
}

}  // namespace Tremvoll::Kestrune::Engine
