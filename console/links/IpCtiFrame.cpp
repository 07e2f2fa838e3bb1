#include "console/links/IpCtiFrame.h"

namespace pultora {

namespace {
const QByteArray kPrefix = QByteArray::fromHex("001E0044001F");

QByteArray word(int value)
{
    QByteArray b(2, '\0');
    b[0] = char((value >> 8) & 0xFF);
    b[1] = char(value & 0xFF);
    return b;
}
} // namespace

QByteArray CtiFrameHeader(int messageId, int payloadLength)
{
    return kPrefix + word(payloadLength) + word(messageId) + word(0);
}

QByteArray Make_Service_Request()
{
    QByteArray r = QByteArray::fromHex("000500440006" "000A" "0003" "0000" "0007000026B100040001");
    r.append(kServiceRequestSize - r.size(), '\0');
    return r;
}

CtiFixedFrames Init_CTI_Messages()
{
    CtiFixedFrames f;
    f.CtiFrameClose = CtiFrameHeader(CTI_LINK_CLOSE, 2) + word(0);
    f.CtiFrameRegister = CtiFrameHeader(CTI_LOGON_REGISER, 0);
    f.CtiFramePing = CtiFrameHeader(CTI_PING, 0);
    return f;
}

QByteArray Build_CTI_Logon_User_Send(const QByteArray& user, const QByteArray& digest)
{
    QByteArray payload = user.left(kLogonUserFieldSize);
    payload.append(kLogonUserFieldSize - payload.size(), '\0');
    payload += digest.left(kLogonPayloadSize - kLogonUserFieldSize);
    payload.append(kLogonPayloadSize - payload.size(), '\0');
    return CtiFrameHeader(CTI_LOGON_USER_SEND, kLogonPayloadSize) + payload;
}

int CtiFrameWord(const QByteArray& frame, int offset)
{
    if (offset < 0 || offset + 1 >= frame.size())
        return -1;
    return (quint8(frame[offset]) << 8) | quint8(frame[offset + 1]);
}

int CtiFrameId(const QByteArray& frame)
{
    return frame.size() > 9 ? quint8(frame[9]) : -1;
}

void CtiFrameSplitter::append(const QByteArray& bytes)
{
    if (!broken_)
        buffer_ += bytes;
}

bool CtiFrameSplitter::partial() const
{
    if (broken_ || buffer_.isEmpty())
        return false;
    return buffer_.size() < kCtiHeaderSize || buffer_.size() < kCtiHeaderSize + CtiFrameWord(buffer_, 6);
}

CtiFrameSplitter::Result CtiFrameSplitter::next(QByteArray* frame)
{
    if (broken_)
        return *broken_;
    // A wrong prefix shows as soon as its first bytes are in.
    const qsizetype have = qMin(buffer_.size(), kPrefix.size());
    if (buffer_.left(have) != kPrefix.left(have)) {
        broken_ = Result::BadPrefix;
        return *broken_;
    }
    if (buffer_.size() < kCtiHeaderSize)
        return Result::Incomplete;
    const int length = CtiFrameWord(buffer_, 6);
    // Waiting for the rest of such a message would take every later frame as its payload.
    if (CtiFrameId(buffer_) == CTI_ATTENDANT_DATA && length > kCtiMaxAttendantPayload) {
        broken_ = Result::BadLength;
        return *broken_;
    }
    const int total = kCtiHeaderSize + length;
    if (buffer_.size() < total)
        return Result::Incomplete;
    *frame = buffer_.left(total);
    buffer_.remove(0, total);
    return Result::Frame;
}

void CtiFrameSplitter::clear()
{
    buffer_.clear();
    broken_.reset();
}

} // namespace pultora
