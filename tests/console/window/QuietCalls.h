#pragma once
// The call control every main window is made with, on an attendant protocol
// whose settings are their defaults and whose questions find no answer. With
// no port set it sends nothing; a test that looks at calls gives it one.
#include "console/calls/CallControl.h"
#include "console/protocol/Comm.h"
#include "console/protocol/LinkServices.h"

#include <QList>
#include <array>

namespace pultora::testing {

class QuietLinkServices : public LinkServices {
public:
    QByteArray GetSetting(const QByteArray&, const QByteArray&, const QByteArray& def) const override { return def; }
    void SaveSetting(const QByteArray&, const QByteArray&, const QByteArray&) override {}
    QByteArray ReadPortFile(const QByteArray&, const QByteArray&) const override { return {}; }
    QByteArray lese_Sprache(int n) const override { return "T" + QByteArray::number(n); }
    bool TraceActive() const override { return false; }
    void Trace_Out(const QByteArray&, const QByteArray&, int) override {}
    void Write_ErrorLog(const ErrorRecord&) override {}
    void Warte(double) override {}
    void DoEvents() override {}
    QByteArray Show_Input(const InputRequest& r) override
    {
        inputs.append(r);
        return {};
    }
    void Beep() override {}
    int KeyService() const override { return 18; }
    int KeyOK() const override { return 17; }
    QByteArray MAKE_ENB_DIAL(const QByteArray& d) override { return d; }
    void MAKE_WEG_ID(int16_t id, int16_t& high, int16_t& low) override
    {
        high = int16_t(uint16_t(id) >> 8);
        low = int16_t(id & 0xFF);
    }
    QByteArray CHANGE_TEL_FORMAT(const QByteArray& n, int) override { return n; }
    // The questions asked, in order.
    QList<InputRequest> inputs;
};

// removeEntry: the call bar's entry removal (none: no entry is removed).
struct QuietCalls {
    explicit QuietCalls(const std::array<short, 13>& keycodes, CallControl::BarEntryRemover removeEntry =
                                                                   [](const QByteArray&, int) { return 0; })
        : control(comm, keycodes, std::move(removeEntry))
    {
    }
    QuietCalls(const QuietCalls&) = delete;
    QuietCalls& operator=(const QuietCalls&) = delete;

    QuietLinkServices services;
    Comm comm{services};
    CallControl control;
};

} // namespace pultora::testing
