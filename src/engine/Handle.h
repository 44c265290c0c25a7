// A weak reference to a scene object or component: reads as absent once its target is destroyed.
#pragma once

#include <memory>

namespace Tremvoll::Kestrune::Engine {

// Every object that can be pointed at by a handle owns one of these; destroying it expires the handles.
class Lifetime {
  public:
    std::weak_ptr<const char> Token() const { return token_; }

  private:
    std::shared_ptr<const char> token_ = std::make_shared<const char>('\0');
};

template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(T* target, const Lifetime& lifetime) : target_(target), token_(lifetime.Token()) {}
    template <class U>
    Handle(const Handle<U>& other) : target_(other.target_), token_(other.token_) {}

    T* Get() const { return token_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Handle(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }

  private:
    template <class U>
    friend class Handle;
    T* target_ = nullptr;
    std::weak_ptr<const char> token_;
};

}  // namespace Tremvoll::Kestrune::Engine
