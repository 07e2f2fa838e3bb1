#pragma once
// The link's services as benchmarks and fuzz targets want them: settings at
// their defaults, no port file, a fixed language text, no pauses, no dialogs,
// number exports that pass the number through. Error records are counted.
// A program that needs one answer otherwise overrides that one function.
#include "console/protocol/LinkServices.h"

namespace pultora {

class QuietLinkServices : public LinkServices {
public:
    // Fuzz targets trace, so that the trace lines' formatting is exercised too.
    explicit QuietLinkServices(bool trace = false) : m_trace(trace) {}

    QByteArray GetSetting(const QByteArray&, const QByteArray&, const QByteArray& def) const override
    {
        return def;
    }
    void SaveSetting(const QByteArray&, const QByteArray&, const QByteArray&) override {}
    QByteArray ReadPortFile(const QByteArray&, const QByteArray&) const override { return {}; }
    QByteArray lese_Sprache(int) const override { return "text"; }
    bool TraceActive() const override { return m_trace; }
    void Trace_Out(const QByteArray&, const QByteArray&, int) override {}
    void Write_ErrorLog(const ErrorRecord&) override { ++errors; }
    void Warte(double) override {}
    void DoEvents() override {}
    QByteArray Show_Input(const InputRequest&) override { return {}; }
    void Beep() override {}
    int KeyService() const override { return 18; }
    int KeyOK() const override { return 17; }
    QByteArray MAKE_ENB_DIAL(const QByteArray& digits) override { return digits; }
    void MAKE_WEG_ID(int16_t id, int16_t& high, int16_t& low) override
    {
        high = int16_t(uint16_t(id) >> 8);
        low = int16_t(uint16_t(id) & 0xFF);
    }
    QByteArray CHANGE_TEL_FORMAT(const QByteArray& number, int) override { return number; }

    int errors = 0;

private:
    bool m_trace;
};

} // namespace pultora
