/*
 * Builds the object tree of a dialog window in code, fills it from a DialogWindow and carries taps
 * and typing back to that model. DialogLayer makes one DialogPanel per presented window: Build
 * creates the tree, OnCreated wires its buttons, Show fills and opens it. An answer goes from the
 * text button through DialogButton and DialogPanel to DialogWindow, which then calls Dismiss on
 * the layer. That plays the close animation, lets the model finish and destroys the panel's
 * object. Listeners hold handles instead of pointers, so one that fires after its component is
 * gone does nothing.
 */
#include "ui/dialogs/DialogPanel.h"

#include <algorithm>

#include "core/services/AudioManager.h"
#include "core/services/StringProvider.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "ui/UiColors.h"
#include "ui/controls/Layouts.h"
#include "ui/controls/buttons/TextButton.h"
#include "ui/dialogs/DialogButtonContent.h"
#include "ui/dialogs/DialogContentPanels.h"
#include "ui/dialogs/DialogTypeLook.h"
#include "ui/dialogs/TweenHelper.h"
#include "ui/icons/IconSprites.h"
#include "ui/look/UiLook.h"
#include "ui/look/UiSprites.h"

namespace Tremvoll::Kestrune::UI::Dialogs {

using namespace Engine;

// DialogButton

const std::string& DialogButton::Id() const {
    // Static, so that the returned reference stays valid when no description is set.
    static const std::string none;
    return info_ ? info_->Id : none;
}

void DialogButton::OnCreated() {
    if (auto* button = Object().GetComponent<Controls::Buttons::TextButton>()) {
        button_ = HandleOf(*button);
        auto self = HandleOf(*this);
        button->Press.AddListener([self] {
            // The action is looked up at the press, so OnClick may be called before or after this
            // listener is added.
            if (DialogButton* b = self.Get(); b && b->onClickAction_) b->onClickAction_();
        });
    }
    Refresh();
}

void DialogButton::SetButton(const DialogButtonInfo& info) {
    info_ = &info;
    Refresh();
}

// Runs from both OnCreated and SetButton, as either may come first; it draws nothing until the
// description and the text button are both there.
void DialogButton::Refresh() {
    auto* button = button_.Get();
    if (!info_ || !button) return;
    button->SetIsDestructive(info_->Type == ButtonType::Destructive);
    button->SetText(Strings::StringProvider::Get(info_->Text));
    button->UpdateLabel();
}

// DialogPanel

namespace {

// Adds a row of fixed height for the window's vertical stack, hung from the top left corner. The
// height is given twice: as the rectangle's size and as the preferred height for the layout.
RectElement& Fixed(SceneObject& parent, const std::string& name, float height) {
    RectElement& rect = Look::AddRect(parent, name, {400, height});
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = {0, 1};
    rect.Object().AddComponent<LayoutElement>().Preferred[1] = height;
    return rect;
}

// The label starts empty and gets its text in ShowHeader; a long title is not wrapped, as the
// header rows have a fixed height.
TextLabel& Title(SceneObject& parent, TextAnchor alignment) {
    TextLabel& label = Look::AddLabel(parent, "", Look::TitleSize, alignment, UiColors::NormalColor);
    label.Bold = true;
    label.WordWrap = false;
    return label;
}

}  // namespace

// Both header variants are built, the picture with a centred title and the icon with a title
// beside it; ShowHeader later activates one of them.
DialogPanel& DialogPanel::Build(SceneObject& parent) {
    RectElement& root = Look::AddFill(parent, "DialogWindow");
    SceneObject& o = root.Object();
    // Stays inactive until Show. OnCreated reads Background and Buttons, which are filled only at
    // the end of Build, so it must not run before then.
    o.SetActive(false);

    RectElement& background = Look::AddFill(o, "Background");
    Look::AddImage(background, nullptr, UiColors::BackdropColor);
    // OnCreated looks for this Button on the backdrop to turn a tap beside the window into
    // ClickBackground.
    background.Object().AddComponent<Button>().Colors = {};
    background.Object().AddComponent<OpacityGroup>();

    // The width is only a start value: Show replaces it to suit the parent.
    RectElement& window = Look::AddRect(o, "Window", {600, 300});
    Look::MakePanel(window);
    auto& stack = window.Object().AddComponent<Controls::DialogStackLayout>();
    stack.Padding = {28, 28, 22, 24};
    stack.SetSpacing(14);
    stack.SetExpandChildren(true);

    RectElement& picture = Fixed(window.Object(), "HeaderImagePanel", 150);
    RectElement& pictureFrame = Look::AddRect(picture.Object(), "Picture", {150, 150});
    UiImage& headerImage = Look::AddImage(pictureFrame, nullptr, {1, 1, 1, 1});
    headerImage.PreserveAspect = true;
    RectElement& withImage = Fixed(window.Object(), "WithImageHeaderPanel", 40);
    TextLabel& withImageText = Title(withImage.Object(), TextAnchor::MiddleCenter);

    RectElement& noImage = Fixed(window.Object(), "NoImageHeaderPanel", 48);
    RectElement& iconRect = Look::AddRect(noImage.Object(), "Icon", {44, 44});
    iconRect.AnchorMin = iconRect.AnchorMax = iconRect.Pivot = {0, 0.5f};
    UiImage& icon = Look::AddImage(iconRect, nullptr, {1, 1, 1, 1});
    icon.PreserveAspect = true;
    icon.RaycastTarget = false;
    TextLabel& noImageText = Title(noImage.Object(), TextAnchor::MiddleLeft);
    auto& noImageTextRect = *noImageText.Object().GetComponent<RectElement>();
    // Makes room for the icon: 44 units plus a gap of 12. Stretched over a row 400 wide and
    // pivoted at its centre, the label becomes 344 wide and moves right by 28, so it spans 56 to
    // 400 and keeps its right edge.
    noImageTextRect.SizeDelta = {-56, 0};
    noImageTextRect.AnchoredPosition = {28, 0};
    // A line across the full width below the header row. Its top edge is the pivot and sits 4
    // units under the row, so it covers 4 to 6 units below, inside the stack's spacing of 14.
    RectElement& rule = Look::AddRect(noImage.Object(), "Rule", {0, 2});
    rule.AnchorMin = {0, 0};
    rule.AnchorMax = {1, 0};
    rule.Pivot = {0.5f, 1};
    rule.AnchoredPosition = {0, -4};
    rule.SizeDelta = {0, 2};
    Look::AddImage(rule, nullptr, {UiColors::PanelFrameColor.R, UiColors::PanelFrameColor.G,
                                   UiColors::PanelFrameColor.B, 0.45f}).RaycastTarget = false;

    RectElement& content = Look::AddRect(window.Object(), "ContentHost", {400, 10});
    content.AnchorMin = content.AnchorMax = content.Pivot = {0, 1};
    auto& contentStack = content.Object().AddComponent<Controls::DialogStackLayout>();
    contentStack.SetSpacing(12);
    contentStack.SetExpandChildren(true);

    RectElement& buttons = Fixed(window.Object(), "Buttons", 46);
    // The buttons keep their own width and are centred as a group. Three of them take 3 * 150 + 2
    // * 14 = 478 units, which fits a window of 600.
    auto& row = buttons.Object().AddComponent<HorizontalLayoutGroup>();
    row.Spacing = 14;
    row.ChildAlignment = TextAnchor::MiddleCenter;
    row.ChildForceExpandWidth = false;
    row.ChildControlWidth = true;
    row.ChildControlHeight = true;

    auto& panel = o.AddComponent<DialogPanel>();
    // The slot number k is also the index into the model's shown buttons, so the order of creation
    // must stay the order of the answers.
    for (std::size_t k = 0; k < 3; ++k) {
        auto& button = Look::AddTextButton(buttons.Object(), "", "ButtonHorizontal" + std::to_string(k + 1));
        button.LayoutWidth = 150;
        button.LayoutHeight = 46;
        auto& slot = button.Object().AddComponent<DialogButton>();
        panel.Buttons[k] = HandleOf(slot);
    }
    panel.Window = window.Object().GetHandle();
    panel.Background = background.Object().GetHandle();
    panel.HeaderImagePanel = picture.Object().GetHandle();
    panel.HeaderImage = HandleOf(headerImage);
    panel.WithImageHeaderPanel = withImage.Object().GetHandle();
    panel.WithImageHeaderText = HandleOf(withImageText);
    panel.NoImageHeaderPanel = noImage.Object().GetHandle();
    panel.NoImageHeaderText = HandleOf(noImageText);
    panel.NoImageHeaderIcon = HandleOf(icon);
    panel.ContentHost = content.Object().GetHandle();
    return panel;
}

void DialogPanel::OnCreated() {
    auto self = HandleOf(*this);
    if (auto* background = Background.Get())
        if (auto* button = background->GetComponent<Button>())
            button->OnClick.AddListener([self] {
                if (auto* p = self.Get()) p->ClickBackground();
            });
    // Each slot passes on its own index, which DialogWindow::PressButton checks against the
    // buttons it shows.
    for (std::size_t k = 0; k < Buttons.size(); ++k)
        if (auto* slot = Buttons[k].Get())
            slot->OnClick([self, k] {
                if (auto* p = self.Get()) p->PressButton(k);
            });
}

// A header picture takes precedence over the type icon: with one set, the icon row is hidden and
// left unfilled.
void DialogPanel::ShowHeader(const DialogInfo& info) {
    const std::string title = info.Title == Strings::StringId::Empty ? "" : Strings::StringProvider::Get(info.Title);
    const bool picture = info.HeaderImage != Icons::IconId::None;
    if (auto* o = NoImageHeaderPanel.Get()) o->SetActive(!picture);
    if (auto* o = WithImageHeaderPanel.Get()) o->SetActive(picture);
    if (auto* o = HeaderImagePanel.Get()) o->SetActive(picture);
    if (picture) {
        if (auto* image = HeaderImage.Get()) image->Picture = Icons::IconSprites::For(info.HeaderImage);
        if (auto* text = WithImageHeaderText.Get()) text->SetText(title);
        return;
    }
    if (auto* icon = NoImageHeaderIcon.Get()) {
        icon->SetEnabled(info.Type != DialogType::None);
        const auto index = static_cast<std::size_t>(info.Type);
        // The type's number is the index into the overrides. None is 6, equal to the array's size,
        // so it falls through to the table, which has no icon for it. An override left null is
        // used as it is, without falling back to the table.
        if (UseIconOverrides && index < IconOverrides.size())
            icon->Picture = IconOverrides[index];
        else if (const auto id = DialogTypeLook::Of(info.Type).Icon)
            icon->Picture = Icons::IconSprites::For(*id);
        else
            icon->Picture = nullptr;
    }
    if (auto* text = NoImageHeaderText.Get()) text->SetText(title);
}

// The model is stored first because the listeners added below reach it through window_. Activation
// comes before filling, and the animations start last, once the content and width are set.
void DialogPanel::Show(DialogWindow& window) {
    window_ = &window;
    const DialogInfo& info = window.Info();
    Object().SetActive(true);
    if (auto* w = Window.Get()) w->SetActive(true);
    ShowHeader(info);
    if (const auto sound = DialogTypeLook::Of(info.Type).Sound) Audio::AudioManager::PlayEffect(*sound);

    // These handles point to panels under the host, so they are dropped together with its
    // children.
    ContentPanel.clear();
    SceneObject* host = ContentHost.Get();
    if (host) {
        host->DestroyChildren();
        for (std::size_t i = 0; i < info.Content.size(); ++i) {
            const DialogContentBase* item = info.Content[i].get();
            // Skipped items get no panel, but i still counts them, as PressContentButton indexes
            // info.Content. With a text, a null and a button, the button passes on 2 although it
            // is the second entry of ContentPanel.
            if (!item) continue;
            DialogContentPanel* panel = MakeContentPanel(*host, item->Kind());
            if (!panel) continue;
            auto self = HandleOf(*this);
            if (auto* buttonPanel = dynamic_cast<DialogButtonPanel*>(panel)) {
                buttonPanel->Dialog = self;
                if (auto* button = buttonPanel->Button.Get())
                    button->Press.AddListener([self, i] {
                        if (auto* p = self.Get()) p->PressContentButton(i);
                    });
            }
            if (auto* inputPanel = dynamic_cast<DialogInputPanel*>(panel))
                if (auto* field = inputPanel->Input.Get())
                    field->OnValueChanged.AddListener([self, handle = HandleOf(*inputPanel)](const std::string& text) {
                        auto* p = self.Get();
                        auto* input = handle.Get();
                        if (p && input && p->window_) p->window_->SetInputText(input->Id(), text);
                    });
            panel->Set(*item);
            ContentPanel.push_back(HandleOf(*panel));
        }
    }

    const auto shown = info.ShownButtons();
    for (std::size_t k = 0; k < Buttons.size(); ++k) {
        DialogButton* slot = Buttons[k].Get();
        if (!slot) continue;
        // With two answers, slots 0 and 1 are active and slot 2 is hidden.
        slot->Object().SetActive(k < shown.size());
        if (k < shown.size()) slot->SetButton(shown[k]);
    }
    // The parent of the first slot is the button row, which is hidden as a whole when there are no
    // answers.
    if (auto* buttons = Buttons[0] ? Buttons[0]->Object().Parent() : nullptr) buttons->SetActive(!shown.empty());

    // The window is as wide as the screen allows, up to 600 units.
    Canvas::ForceUpdateCanvases(OwnerWorld());
    // Layout has just been updated, so the parent's size can be read. A parent 1280 wide gives
    // 600; one 500 wide gives 468.
    if (auto* w = Window.Get())
        if (auto* rect = w->GetComponent<RectElement>())
            if (auto* parent = rect->ParentRect()) rect->SizeDelta.x = std::min(600.0f, parent->Size().x - 32);

    TweenHelper::Appear(Window.Get());
    TweenHelper::FadeIn(Background.Get());
}

// Reads the fields themselves instead of the model's copy; a panel without an input field yields
// an empty text under its key.
DialogInputValues DialogPanel::GetInputValues() const {
    DialogInputValues values;
    for (const auto& handle : ContentPanel)
        if (auto* input = dynamic_cast<DialogInputPanel*>(handle.Get()))
            values.Set(input->Id(), input->Input ? input->Input->Text() : std::string());
    return values;
}

void DialogPanel::Close(std::function<void()> whenGone) {
    TweenHelper::FadeOut(Background.Get());
    auto self = HandleOf(*this);
    // The panel is looked up again when the animation ends, but whenGone runs even if the panel no
    // longer exists, so the model can still finish.
    TweenHelper::Disappear(Window.Get(), 0.0f, [self, whenGone = std::move(whenGone)] {
        if (auto* p = self.Get()) p->Object().SetActive(false);
        if (whenGone) whenGone();
    });
}

// This and the two methods below only forward to the model, which decides whether the answer
// counts; before Show there is no model and they do nothing.
void DialogPanel::ClickBackground() {
    if (window_) window_->ClickBackground();
}

void DialogPanel::PressButton(std::size_t slot) {
    if (window_) window_->PressButton(slot);
}

void DialogPanel::PressContentButton(std::size_t contentIndex) {
    if (window_) window_->PressContentButton(contentIndex);
}

// DialogLayer

DialogLayer& DialogLayer::Create(World& world, glm::vec2 referenceResolution) {
    SceneObject& root = world.CreateObject("Dialogs");
    root.AddComponent<RectElement>();
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SortOrder = SortOrder;
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.Mode = CanvasScaleMode::ScaleWithScreenSize;
    scaler.ReferenceResolution = referenceResolution;
    // Width and height weigh equally in the scale. A screen of 2560 by 1440 is twice the default
    // reference both ways, so units are drawn at double size.
    scaler.MatchWidthOrHeight = 0.5f;
    return root.AddComponent<DialogLayer>();
}

// The manager makes itself DialogManager::Instance() as it is constructed, with this layer as its
// presenter.
void DialogLayer::OnCreated() { manager_ = std::make_unique<DialogManager>(this); }

// Enabling a layer again makes its manager the current instance once more, in place of one enabled
// in between.
void DialogLayer::OnEnabled() {
    if (manager_) manager_->OnEnable();
}

void DialogLayer::OnFrame() {
    if (manager_) manager_->Update();
    // Drops the entries whose panel object has been destroyed, so the list does not grow with
    // every dialog shown.
    std::erase_if(panels_, [](const auto& entry) { return !entry.second; });
}

void DialogLayer::OnDestroyed() { manager_.reset(); }

void DialogLayer::Present(DialogWindow& window) {
    DialogPanel& panel = DialogPanel::Build(Object());
    // Recorded before Show, so that Dismiss can find the panel from the moment it opens.
    panels_.emplace_back(&window, HandleOf(panel));
    panel.Show(window);
}

void DialogLayer::Dismiss(DialogWindow& window, std::function<void()> whenGone) {
    DialogPanel* panel = PanelOf(window);
    // With no panel to animate, the window finishes at once; otherwise the caller would never get
    // its answer.
    if (!panel) {
        whenGone();
        return;
    }
    auto handle = HandleOf(*panel);
    panel->Close([handle, whenGone = std::move(whenGone)] {
        // The model finishes first, which runs the caller's callback; only then is the panel
        // looked up and destroyed, as that callback may already have removed it.
        whenGone();
        if (auto* p = handle.Get()) p->Object().Destroy();
    });
}

DialogPanel* DialogLayer::PanelOf(const DialogWindow& window) const {
    for (const auto& [model, panel] : panels_)
        if (model == &window) return panel.Get();
    return nullptr;
}

}  // namespace Tremvoll::Kestrune::UI::Dialogs
