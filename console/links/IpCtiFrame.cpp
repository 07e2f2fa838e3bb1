#include "console/links/IpCtiFrame.h"

#include <cstring>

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

// The whole size of the frame whose header begins at at.
qsizetype frameSizeAt(const QByteArray& buffer, qsizetype at)
{
    return kCtiHeaderSize + ((quint8(buffer[at + 6]) << 8) | quint8(buffer[at + 7]));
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

void CtiFrameSplitter::passOverOtherKinds()
{
    if (passOver_)
        return;
    passOver_ = true;
    // The bytes held so far go through again, now as the gateway's later ones
    // would; a stream out of step goes out of step again at the same header.
    const QByteArray held = buffer_.mid(head_);
    buffer_.clear();
    head_ = begun_ = 0;
    broken_.reset();
    append(held);
}

void CtiFrameSplitter::append(const QByteArray& bytes)
{
    if (broken_)
        return;
    // The rest of a frame passed over goes as it comes.
    const qsizetype passed = qMin(skip_, bytes.size());
    skip_ -= passed;
    if (passed == bytes.size())
        return;
    compact();
    buffer_.append(bytes.constData() + passed, bytes.size() - passed);

    // From the frame begun on, whole frames stay and move down over the ones
    // passed over; one pass over the new bytes, whatever they hold.
    char* data = buffer_.data();
    const qsizetype end = buffer_.size();
    qsizetype from = begun_; // the next frame's header
    qsizetype to = begun_;   // where it is kept
    while (from < end) {
        const qsizetype have = end - from;
        // A wrong prefix shows as soon as its first bytes are in.
        if (std::memcmp(data + from, kPrefix.constData(), size_t(qMin(have, kPrefix.size()))) != 0) {
            broken_ = Result::BadPrefix;
            break;
        }
        if (have < kCtiHeaderSize)
            break;
        const int id = quint8(data[from + 9]);
        const qsizetype size = frameSizeAt(buffer_, from);
        // Waiting for the rest of such a message would take every later frame as its payload.
        if (id == CTI_ATTENDANT_DATA && size > kCtiHeaderSize + kCtiMaxAttendantPayload) {
            broken_ = Result::BadLength;
            break;
        }
        if (passOver_ && id != CTI_ATTENDANT_DATA) {
            skipHeader_ = QByteArray(data + from, kCtiHeaderSize);
            skip_ = size - qMin(size, have);
            from += qMin(size, have);
            continue;
        }
        if (have < size)
            break;
        if (to != from)
            std::memmove(data + to, data + from, size_t(size));
        to += size;
        from += size;
    }
    // What is left, a frame begun or the header that broke the stream, follows the whole ones.
    if (to != from)
        std::memmove(data + to, data + from, size_t(end - from));
    buffer_.truncate(to + (end - from));
    begun_ = to;
}

void CtiFrameSplitter::compact()
{
    // Taking a frame only moves the head; the bytes still held move to the
    // front once at least as many have been taken, so each byte moves about once.
    if (head_ == 0 || head_ < buffer_.size() - head_)
        return;
    buffer_.remove(0, head_);
    begun_ -= head_;
    head_ = 0;
}

CtiFrameSplitter::Result CtiFrameSplitter::next(QByteArray* frame)
{
    // The frames before one that broke the stream are whole and still taken.
    if (head_ < begun_) {
        const qsizetype size = frameSizeAt(buffer_, head_);
        *frame = buffer_.mid(head_, size);
        head_ += size;
        return Result::Frame;
    }
    return broken_ ? *broken_ : Result::Incomplete;
}

qsizetype CtiFrameSplitter::room(qsizetype bound) const
{
    if (broken_)
        return 0;
    const qsizetype have = buffer_.size() - begun_;
    qsizetype rest = 0; // of the frame begun
    if (have > 0)
        rest = have < kCtiHeaderSize ? kCtiHeaderSize - have : frameSizeAt(buffer_, begun_) - have;
    return skip_ + qMax(bound - pending(), rest);
}

QByteArray CtiFrameSplitter::header() const
{
    if (pending() == 0 && skip_ > 0)
        return skipHeader_;
    return buffer_.mid(head_, kCtiHeaderSize);
}

bool CtiFrameSplitter::partial() const
{
    // A whole frame first is the reader's turn, not an unfinished one.
    if (broken_ || head_ < begun_)
        return false;
    return skip_ > 0 || buffer_.size() > begun_;
}

void CtiFrameSplitter::clear()
{
    buffer_.clear();
    head_ = begun_ = skip_ = 0;
    skipHeader_.clear();
    passOver_ = false;
    broken_.reset();
}

} // namespace pultora
