#include "tests/console/protocol/LinkFakes.h"

#include <stdexcept>

namespace pultora::test {

QByteArray bytes(const char* spacedHexText)
{
    return QByteArray::fromHex(QByteArray(spacedHexText).replace(' ', ""));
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
