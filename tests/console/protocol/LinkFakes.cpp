#include "tests/console/protocol/LinkFakes.h"

#include <stdexcept>

namespace pultora::test {

namespace {
QByteArray settingKey(const QByteArray& section, const QByteArray& key)
{
    return (section + '\\' + key).toLower();
}
} // namespace

QByteArray spacedHex(const QByteArray& bytes)
{
    return bytes.toHex(' ').toUpper();
}

QByteArray bytes(const char* spacedHexText)
{
    return QByteArray::fromHex(QByteArray(spacedHexText).replace(' ', ""));
}

QByteArray FakeServices::setting(const QByteArray& section, const QByteArray& key) const
{
    return settings.value(settingKey(section, key));
}

bool FakeServices::hasSetting(const QByteArray& section, const QByteArray& key) const
{
    return settings.contains(settingKey(section, key));
}

void FakeServices::put(const QByteArray& section, const QByteArray& key, const QByteArray& value)
{
    settings[settingKey(section, key)] = value;
}

QByteArray FakeServices::GetSetting(const QByteArray& section, const QByteArray& key,
                                    const QByteArray& def) const
{
    return settings.value(settingKey(section, key), def);
}

void FakeServices::SaveSetting(const QByteArray& section, const QByteArray& key,
                               const QByteArray& value)
{
    put(section, key, value);
}

QByteArray FakeServices::ReadPortFile(const QByteArray& section, const QByteArray& key) const
{
    return portFile.value(section + '\\' + key);
}

QByteArray FakeServices::lese_Sprache(int number) const
{
    return texts.value(number, "T" + QByteArray::number(number));
}

void FakeServices::Trace_Out(const QByteArray& prefix, const QByteArray& text, int mode)
{
    if (traceActive)
        trace.append(prefix + (mode == 0 ? spacedHex(text) : text));
}

void FakeServices::Warte(double seconds)
{
    clock += seconds;
    m_log.add("pause " + QByteArray::number(seconds));
    if (onPause)
        onPause();
}

void FakeServices::DoEvents()
{
    if (onPause)
        onPause();
}

QByteArray FakeServices::Show_Input(const InputRequest& request)
{
    inputs.push_back(request);
    m_log.add("input " + request.prompt);
    if (inputAnswers.empty())
        return {};
    const QByteArray answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

QByteArray FakeServices::MAKE_ENB_DIAL(const QByteArray& digits)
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

void FakeServices::MAKE_WEG_ID(int16_t id, int16_t& high, int16_t& low)
{
    const auto v = static_cast<uint16_t>(id);
    high = int16_t(v / 256);
    low = int16_t(v % 256);
}

QByteArray FakeServices::CHANGE_TEL_FORMAT(const QByteArray& number, int mode)
{
    m_log.add("format " + number + " " + QByteArray::number(mode));
    return number;
}

int16_t RecordingSerial::SendMessage(const QByteArray& message, int16_t length)
{
    lengths.push_back(length);
    m_log.add(spacedHex(message));
    return 0;
}

void RecordingSoftphone::SendAttendantData(const QByteArray& bytes, int32_t length)
{
    if (fail)
        throw std::runtime_error("Softphone not registered");
    lengths.push_back(length);
    m_log.add(spacedHex(bytes));
}

} // namespace pultora::test
