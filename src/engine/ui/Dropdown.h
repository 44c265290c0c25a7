// A choice among options with a text and an optional picture. A click shows the list, a copy of the list
// template put on top of the canvas behind a transparent blocker; choosing an item or clicking the blocker
// closes it. Subclasses may replace the steps that create and destroy the list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiEvent.h"

namespace Tremvoll::Kestrune::Engine {

class TextLabel;
class UiImage;

struct DropdownOption {
    std::string Text;
    std::shared_ptr<const Sprite> Picture;
};

class Dropdown : public Selectable, public PointerClickHandler {
  public:
    static constexpr const char* ItemName = "Item";  // the child of the template's content copied per option

    std::vector<DropdownOption> Options;
    Handle<TextLabel> CaptionText;
    Handle<UiImage> CaptionImage;
    // An inactive object with a rectangle; somewhere below it a child named "Item" with a text label (and
    // optionally an image) that is copied for each option.
    Handle<SceneObject> Template;
    UiEvent<int> OnValueChanged;

    int Value() const { return value_; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    void RefreshShownValue();

    bool IsExpanded() const { return static_cast<bool>(list_); }
    void Show();
    void Hide();
    // The shown list's copy of an option's item, for tests and sounds.
    SceneObject* ListItem(int index) const;

    void OnPointerClick(const PointerEvent&) override;

  protected:
    Dropdown() = default;
    Dropdown(const Dropdown& other);
    std::unique_ptr<Component> Clone() const override;
    void RemapReferences(const CloneMap& map) override;
    void OnEnabled() override;
    void OnDisabled() override { Hide(); }

    // The list object: by default a copy of the template as the last child of the canvas's root.
    virtual SceneObject& CreateList(const SceneObject& listTemplate);
    virtual void DestroyList(SceneObject& list);

  private:
    void Set(int value, bool notify);

    int value_ = 0;
    Handle<SceneObject> list_;
    Handle<SceneObject> blocker_;
    std::vector<Handle<SceneObject>> items_;
};

// The toolkit's dropdown as it stands.
class PlainDropdown final : public Dropdown {
  protected:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<PlainDropdown>(*this); }
};

}  // namespace Tremvoll::Kestrune::Engine
