#pragma once
// The one stand-in for what the attendant protocol needs of the console core
// and the utility library: settings in a map, the port table file in a map,
// language texts "T<number>" unless given, trace lines, error records and
// input questions kept, pauses on a clock of its own, the en-bloc dial codes
// of the console telephone. With an event log it also notes what the
// operator would notice, in order with the sent messages: "pause 0.3",
// "beep", "input <prompt>", "format <number> <mode>".
// Tests, benchmarks and fuzz targets use it; one that needs another answer
// overrides that one function.
#include "console/protocol/LinkServices.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <deque>
#include <functional>
#include <vector>

namespace pultora::testing {

// "7E 0B 00": bytes as the tests write them.
inline QByteArray spacedHex(const QByteArray& bytes) { return bytes.toHex(' ').toUpper(); }

struct EventLog {
    QList<QByteArray> events;
    void add(const QByteArray& e) { events.append(e); }
};

struct TraceLine {
    QByteArray prefix;
    QByteArray text;
    int mode;
};

class FakeLinkServices : public LinkServices {
public:
    FakeLinkServices() = default;
    explicit FakeLinkServices(EventLog& log) : m_log(&log) {}

    QMap<QByteArray, QByteArray> settings;  // key "section/key", lower case
    QMap<QByteArray, QByteArray> portFile;  // key "section\key", as written
    QMap<int, QByteArray> texts;            // language texts; absent: "T<number>"
    bool traceActive = false;
    QList<QByteArray> trace;                // each line as the trace shows it (mode 0: hex)
    QList<TraceLine> traces;                // each line as it was written
    std::vector<ErrorRecord> errors;
    double clock = 0;                       // seconds the pauses advanced
    // Runs inside every pause (DoEvents: 0 seconds), as an event handler would.
    std::function<void(double seconds)> onPause;
    std::deque<QByteArray> inputAnswers;    // answers of Show_Input, in order
    std::vector<InputRequest> inputs;
    // The refusal message of each question for the telephone system, in order.
    std::vector<QByteArray> refusals;
    int beeps = 0;
    int keyService = 18;
    int keyOK = 17;

    static QByteArray settingKey(const QByteArray& section, const QByteArray& key)
    {
        return (section + '/' + key).toLower();
    }
    QByteArray setting(const QByteArray& section, const QByteArray& key) const
    {
        return settings.value(settingKey(section, key));
    }
    bool hasSetting(const QByteArray& section, const QByteArray& key) const
    {
        return settings.contains(settingKey(section, key));
    }
    void put(const QByteArray& section, const QByteArray& key, const QByteArray& value)
    {
        settings[settingKey(section, key)] = value;
    }
    bool traced(const QByteArray& prefix, const QByteArray& text) const
    {
        for (const TraceLine& t : traces)
            if (t.prefix == prefix && t.text == text)
                return true;
        return false;
    }

    QByteArray GetSetting(const QByteArray& section, const QByteArray& key, const QByteArray& def) const override
    {
        return settings.value(settingKey(section, key), def);
    }
    void SaveSetting(const QByteArray& section, const QByteArray& key, const QByteArray& value) override
    {
        put(section, key, value);
    }
    QByteArray ReadPortFile(const QByteArray& section, const QByteArray& key) const override
    {
        return portFile.value(section + '\\' + key);
    }
    QByteArray lese_Sprache(int number) const override
    {
        return texts.value(number, "T" + QByteArray::number(number));
    }
    bool TraceActive() const override { return traceActive; }
    void Trace_Out(const QByteArray& prefix, const QByteArray& text, int mode) override
    {
        if (!traceActive)
            return;
        trace.append(prefix + (mode == 0 ? spacedHex(text) : text));
        traces.append({prefix, text, mode});
    }
    void Write_ErrorLog(const ErrorRecord& record) override { errors.push_back(record); }
    void Warte(double seconds) override
    {
        clock += seconds;
        note("pause " + QByteArray::number(seconds));
        if (onPause)
            onPause(seconds);
    }
    void DoEvents() override
    {
        if (onPause)
            onPause(0);
    }
    QByteArray Show_Input(const InputRequest& request) override
    {
        inputs.push_back(request);
        note("input " + request.prompt);
        if (inputAnswers.empty())
            return {};
        const QByteArray answer = inputAnswers.front();
        inputAnswers.pop_front();
        return answer;
    }
    // A question answered as typed reads its answer as UTF-8.
    QString Show_InputText(const InputRequest& request) override { return QString::fromUtf8(Show_Input(request)); }
    QByteArray Show_InputForSystem(const InputRequest& request, const QByteArray& refusal) override
    {
        refusals.push_back(refusal);
        return Show_Input(request);
    }
    void Beep() override
    {
        ++beeps;
        note("beep");
    }
    int KeyService() const override { return keyService; }
    int KeyOK() const override { return keyOK; }
    // The console telephone's codes: 1-9 as 41h-49h, 0 as 4Ah, * 4Bh, # 4Ch.
    QByteArray MAKE_ENB_DIAL(const QByteArray& digits) override
    {
        QByteArray out;
        for (const char c : digits) {
            if (c >= '1' && c <= '9')
                out.append(char(c + 0x10));
            else if (c == '0')
                out.append(char(0x4A));
            else if (c == '*' || c == 'B')
                out.append(char(0x4B));
            else if (c == '#' || c == 'C')
                out.append(char(0x4C));
            else
                out.append(c);
        }
        return out;
    }
    void MAKE_WEG_ID(int16_t id, int16_t& high, int16_t& low) override
    {
        const auto v = static_cast<uint16_t>(id);
        high = int16_t(v / 256);
        low = int16_t(v % 256);
    }
    QByteArray CHANGE_TEL_FORMAT(const QByteArray& number, int mode) override
    {
        note("format " + number + " " + QByteArray::number(mode));
        return number;
    }

private:
    void note(const QByteArray& event)
    {
        if (m_log)
            m_log->add(event);
    }

    EventLog* m_log = nullptr;
};

} // namespace pultora::testing
