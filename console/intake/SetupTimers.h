#pragma once
// The two set-up timers of the link life cycle as the message dispatch drives
// them: the repeated attendant set-up request (T_ATTP_Setup) and the end of
// set-up (T_Finisch). The life cycle owns the timers.
#include <QTimer>

namespace pultora {

class SetupTimers {
public:
    virtual ~SetupTimers() = default;
    // Stops the repeated set-up request.
    virtual void StopSetupRequests() = 0;
    // Starts the end-of-set-up timer; intervalMs > 0 sets its interval first,
    // 0 keeps the interval it has.
    virtual void StartFinish(int intervalMs) = 0;
};

// SetupTimers over the life cycle's two QTimers.
class QTimerSetupTimers : public SetupTimers {
public:
    QTimerSetupTimers(QTimer& setupRequests, QTimer& finish)
        : m_setup(setupRequests), m_finish(finish) {}

    void StopSetupRequests() override { m_setup.stop(); }
    void StartFinish(int intervalMs) override
    {
        if (intervalMs > 0)
            m_finish.setInterval(intervalMs);
        m_finish.start();
    }

private:
    QTimer& m_setup;
    QTimer& m_finish;
};

} // namespace pultora
