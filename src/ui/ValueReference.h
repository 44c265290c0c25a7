// A setting of the interface that either holds its own value or follows another such asset, so that one
// change of a shared colour reaches every control that follows it.
#pragma once

#include <memory>
#include <string_view>
#include <utility>

namespace Tremvoll::Kestrune::UI {

// What a control reads when it has no asset at all.
template <class T>
struct EmptyValue {
    static T Get() { return T{}; }
};

template <class T>
class ValueReference {
  public:
    ValueReference() = default;
    explicit ValueReference(T value) : value_(std::move(value)) {}
    // An asset that follows another one.
    static std::shared_ptr<ValueReference> Following(std::shared_ptr<const ValueReference> other) {
        auto asset = std::make_shared<ValueReference>();
        asset->useValue_ = false;
        asset->assetReference_ = std::move(other);
        return asset;
    }

    // The editor's labels of the switch: "Constant" holds the own value, "Reference" follows the other asset.
    static constexpr std::pair<std::string_view, bool> Choices[2] = {{"Constant", true}, {"Reference", false}};

    // The own value when the switch says so or nothing is referenced; otherwise the referenced asset's.
    // A chain of references must not close into a cycle.
    T Value() const {
        if (useValue_ || !assetReference_) return value_;
        return assetReference_->Value();
    }

    bool UseValue() const { return useValue_; }
    void SetUseValue(bool useValue) { useValue_ = useValue; }
    void SetValue(T value) { value_ = std::move(value); }
    void SetReference(std::shared_ptr<const ValueReference> other) { assetReference_ = std::move(other); }

    // The value of an asset, or T's empty value when there is no asset.
    static T ValueOf(const ValueReference* asset) { return asset ? asset->Value() : EmptyValue<T>::Get(); }
    static T ValueOf(const std::shared_ptr<const ValueReference>& asset) { return ValueOf(asset.get()); }

  private:
    bool useValue_ = true;
    T value_{};
    std::shared_ptr<const ValueReference> assetReference_;
};

}  // namespace Tremvoll::Kestrune::UI
