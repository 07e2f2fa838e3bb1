#pragma once
// The frames of the IP CTI link: the UDP service request, the 12-byte TCP
// frame header, the fixed link frames and the log-on frame, and the splitter
// that cuts the TCP stream into frames.
#include <QByteArray>
#include <optional>

namespace pultora {

// Message ids of the TCP frames (byte 9 of the header).
enum CtiMessageId : int {
    CTI_LINK_CLOSE = 0,
    CTI_LOGON_REGISER = 1,
    CTI_LOGON_ID = 2,
    CTI_LOGON_USER_SEND = 7,
    CTI_LOGON_USER_REPLY = 8,
    CTI_PING = 15,
    CTI_ATTENDANT_DATA = 22,
};

// Message ids of the gateway's UDP replies (byte 9).
enum JxMessageId : int {
    JX_SERVICE_ACCEPT = 1,
    JX_SERVICE_REJECT = 2,
    JX_AUTODISCOVER_REPLY = 5,
};

// Log-on reply codes (bytes 12 and 13 of CTI_LOGON_USER_REPLY).
enum CtiLogonResult : int {
    CTI_ERR_OK = 0,
    CTI_ERR_MISC_LOGON_FAILED = 0x1104,
    CTI_ERR_MISC_LOGON_FAILED_USERNAME = 0x1107,
    CTI_ERR_MISC_LOGON_FAILED_PASSWORD = 0x1108,
};

inline constexpr quint16 kCtiServicePort = 5100;
inline constexpr int kCtiHeaderSize = 12;
inline constexpr int kServiceRequestSize = 140;
inline constexpr int kLogonUserFieldSize = 40;
inline constexpr int kLogonPayloadSize = 80;
inline constexpr int kLogonFrameSize = kCtiHeaderSize + kLogonPayloadSize;
// An attendant message is at most 255 bytes. The other frames the gateway sends
// have no such bound: a log-on id or close frame carries a payload the console
// never reads, as long as its length field says.
inline constexpr int kCtiMaxAttendantPayload = 255;

// 00 1E 00 44 00 1F, the payload length, the message id, 00 00.
QByteArray CtiFrameHeader(int messageId, int payloadLength);
// The 140-byte JX_SERVICE_REQUEST datagram.
QByteArray Make_Service_Request();

// The frames that never change during a run.
struct CtiFixedFrames {
    QByteArray CtiFrameClose;    // CTI_LINK_CLOSE with the payload 00 00
    QByteArray CtiFrameRegister; // CTI_LOGON_REGISER, no payload
    QByteArray CtiFramePing;     // CTI_PING, no payload
};
CtiFixedFrames Init_CTI_Messages();

// The 92-byte CTI_LOGON_USER_SEND frame: header, the user number zero-padded
// to 40 bytes, the digest text, zero bytes up to 80 payload bytes. The caller
// checks user and digest; the digest is cut to 40 bytes at most.
QByteArray Build_CTI_Logon_User_Send(const QByteArray& user, const QByteArray& digest);

// Message id and 16-bit values of a frame; -1 when the frame is too short.
int CtiFrameId(const QByteArray& frame);
int CtiFrameWord(const QByteArray& frame, int offset);

// Cuts a TCP byte stream into frames by the header's prefix and its 16-bit
// length. Bytes of a frame not yet complete are kept for the next append. A
// header with a wrong prefix, or an attendant-data header longer than any
// message, puts the splitter out of step for good: the stream cannot be
// resynchronised, so the caller ends the connection.
class CtiFrameSplitter {
public:
    enum class Result { Incomplete, Frame, BadPrefix, BadLength };

    // From now until clear(), frames other than attendant data are passed over
    // as their bytes come, the ones held included: a gateway's frames of any
    // length then cost nothing to hold.
    void passOverOtherKinds();
    void append(const QByteArray& bytes);
    // Takes the first whole frame held.
    Result next(QByteArray* frame);
    void clear();
    // Bytes held: whole frames not yet taken and the frame begun.
    qsizetype pending() const { return buffer_.size() - head_; }
    // How many bytes may be appended now so that no more than bound are held;
    // a frame begun may always be completed, and the rest of one passed over
    // costs nothing.
    qsizetype room(qsizetype bound) const;
    // The first header held or passed over (less when fewer bytes are in).
    QByteArray header() const;
    // Whether the first frame held or passed over is begun but not yet complete.
    bool partial() const;

private:
    void compact();

    QByteArray buffer_;
    qsizetype head_ = 0;      // where the first frame not yet taken begins
    qsizetype begun_ = 0;     // where the frame not yet complete begins; whole frames before it
    qsizetype skip_ = 0;      // bytes still to come of a frame passed over
    QByteArray skipHeader_;   // that frame's header
    bool passOver_ = false;
    std::optional<Result> broken_; // why the stream went out of step
};

} // namespace pultora
