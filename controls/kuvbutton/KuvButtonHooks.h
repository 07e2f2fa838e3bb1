#pragma once
// What a host (or a test) can hand a KuvButtonControl besides its dispatch
// interface: the shell that opens "mailto:" addresses and the probe that tells
// which widget is under the pointer. Reach it from the created object with
// qobject_cast<KuvButtonHooks*>(obj); no linking against the plugin is needed.
#include <QtPlugin>
#include <functional>

class QWidget;
namespace pultora {
class Shell;
}

class KuvButtonHooks {
public:
    using PointerProbe = std::function<QWidget*()>;

    virtual ~KuvButtonHooks() = default;

    // The shell for "mailto:" addresses; null gives back the desktop's
    // (xdg-open). The shell must outlive the control or be reset first.
    virtual void setShell(pultora::Shell* shell) = 0;

    // Which widget the pointer is over; an empty probe gives back the real one
    // (the widget at the cursor's screen position).
    virtual void setPointerProbe(PointerProbe probe) = 0;

    // One tick of the hover poll, as the 10 ms timer "OverTimer" runs it.
    virtual void overTimerTick() = 0;
};

#define KuvButtonHooks_iid "org.pultora.kuvbutton.KuvButtonHooks/1"
Q_DECLARE_INTERFACE(KuvButtonHooks, KuvButtonHooks_iid)
