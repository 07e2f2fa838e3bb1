#pragma once

#include <QObject>

class QSocketNotifier;

namespace pultora {

// SIGTERM and SIGINT (a session's log-out, a service stop) end the console as
// closing its window does, so the log gets its close line.
class TermSignal : public QObject {
    Q_OBJECT
public:
    explicit TermSignal(QObject* parent = nullptr);
    ~TermSignal() override;
signals:
    void received();
private:
    QSocketNotifier* m_notifier = nullptr;
};

}
