#pragma once
// Framing of the serial CTI line.
//
// The attendant protocol has no length of its own for every message (display
// texts and en-bloc digits run to the end of the message) and 0xBD may occur
// inside any payload, so the line carries every message in a frame:
//
//     BD  LH LL  body...
//
//   BD      the marker
//   LH LL   the body's length, 16 bits, high byte first, 1 to 1024
//   body    the attendant message without its leading BD marker
//
// A body whose first byte is F0 or above is a control frame between the
// control and the CTI interface, never an attendant message:
//   F0  start of the attendant (API2) mode, console to system
//   F1  the attendant mode is on, system to console
//   F2  DSR lost, system to console (lines without modem signals)
//   F3  DSR back, system to console
// Control frames carry just the type byte; further bytes are ignored.
//
// The receiver hunts for BD, takes the length and refuses one outside 1 to
// 1024 by skipping that BD and hunting on (resynchronisation after garbage);
// a frame whose bytes stop arriving for 500 ms is dropped whole.
#include <QByteArray>
#include <QList>

namespace pultora::cts {

constexpr unsigned char Marker = 0xBD;
constexpr int MaxBody = 1024;
constexpr int HeaderSize = 3;
constexpr int StallTimeoutMs = 500;

enum ControlType : unsigned char {
    StartApi2Request = 0xF0,
    Api2Confirm = 0xF1,
    DsrLostSignal = 0xF2,
    DsrBackSignal = 0xF3,
};

inline bool isControl(const QByteArray& body)
{
    return !body.isEmpty() && static_cast<unsigned char>(body.at(0)) >= 0xF0;
}

// The frame for one body; an empty result when the body cannot be framed
// (empty or longer than MaxBody).
QByteArray encodeFrame(const QByteArray& body);

// A control frame of the given type.
QByteArray controlFrame(ControlType type);

// Cuts the byte stream of the line into frame bodies.
class FrameReader {
public:
    // Takes the next bytes of the line; returns the bodies completed by them, in order.
    QList<QByteArray> feed(const QByteArray& bytes);
    // True while a frame has begun and is not complete.
    bool partial() const { return !buffer_.isEmpty(); }
    // The stalled-frame time-out: forgets the frame that stopped arriving.
    void dropPartial() { skipped_ += buffer_.size(); buffer_.clear(); }
    void reset() { buffer_.clear(); }
    // Bytes thrown away while hunting for a marker or with a stalled frame.
    qint64 skippedBytes() const { return skipped_; }

private:
    QByteArray buffer_;   // starts with a marker whenever it is not empty
    qint64 skipped_ = 0;
};

}  // namespace pultora::cts
