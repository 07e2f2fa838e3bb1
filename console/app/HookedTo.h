#pragma once
#include <utility>

namespace pultora {

// The one way the console wires what can only be set once its target exists:
// sets a lower layer's hook (a pointer or a function) for as long as this
// lives and empties it when this goes. A member placed after the hook's owner
// and its target in the composition clears the hook before either goes.
template <typename Hook>
class HookedTo {
public:
    HookedTo(Hook& hook, Hook value) : m_hook(hook) { m_hook = std::move(value); }
    ~HookedTo() { m_hook = Hook(); }
    HookedTo(const HookedTo&) = delete;
    HookedTo& operator=(const HookedTo&) = delete;

private:
    Hook& m_hook;
};

} // namespace pultora
