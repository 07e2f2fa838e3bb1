#pragma once

namespace pultora {

// Points a lower layer's optional hook at an object for as long as this
// lives: a member placed after both in the composition clears the hook
// before either goes.
template <typename T>
class HookedTo {
public:
    HookedTo(T*& hook, T& target) : m_hook(hook) { m_hook = &target; }
    ~HookedTo() { m_hook = nullptr; }
    HookedTo(const HookedTo&) = delete;
    HookedTo& operator=(const HookedTo&) = delete;

private:
    T*& m_hook;
};

} // namespace pultora
