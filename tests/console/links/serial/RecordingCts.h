#pragma once
// A serial CTI control that records how it is driven, into a shared log that
// the test's pauses also write to, and opens or not as the test says.
#include "platform/serial/CtsControl.h"

#include <QList>

namespace pultora::testing {

class RecordingCts : public CtsControl {
public:
    explicit RecordingCts(QList<QByteArray>& log) : log_(log) {}

    bool opens = true;
    bool open = false;
    QList<QByteArray> sent;

    int CommPort() const override { return port_; }
    void setCommPort(int i) override { port_ = i; log_.append("CommPort " + QByteArray::number(i)); }
    short Speed() const override { return speed_; }
    void setSpeed(short s) override { speed_ = s; log_.append("Speed " + QByteArray::number(s)); }
    bool OpenOption() const override { return option_; }
    void setOpenOption(bool o) override { option_ = o; log_.append(o ? "OpenOption true" : "OpenOption false"); }
    bool PortOpen() const override
    {
        log_.append("read PortOpen");
        return open;
    }
    void setPortOpen(bool o) override
    {
        log_.append(o ? "PortOpen true" : "PortOpen false");
        open = o && opens;
    }
    void StartApi2() override { log_.append("StartApi2"); }
    short SendMessage(QByteArray& m, short length) override
    {
        sent.append(m.left(length));
        return 0;
    }

private:
    QList<QByteArray>& log_;
    int port_ = 0;
    short speed_ = 0;
    bool option_ = false;
};

}  // namespace pultora::testing
