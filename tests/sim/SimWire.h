#pragma once
// Byte layouts as the simulated telephone system writes and reads them.
// Written apart from the console's own encoders on purpose: a fault in those
// must show up as a mismatch here, not be mirrored.
#include <QByteArray>

namespace telsim {

// 16-bit value high byte first.
QByteArray be16(int value);
int readBe16(const QByteArray& bytes, int offset); // -1 when out of range

// A TCP frame of the gateway: prefix 00 1E 00 44 00 1F, length, id, 0.
QByteArray tcpFrame(int id, const QByteArray& payload = QByteArray());
// A UDP reply of the gateway service: prefix 00 05 00 44 00 06, length, id, 0, payload.
QByteArray udpReply(int id, const QByteArray& payload = QByteArray());

// Digits as two per byte ("*" = B, "#" = C), F as filler, FF after the last
// pair, padded with FF up to size bytes.
QByteArray packedDigits(const QByteArray& digits, int size);
// A text field ending at FF, padded with FF up to size bytes.
QByteArray ffText(const QByteArray& text, int size);
// A two-byte feature code ("*21" = B2 1F); empty = FF FF.
QByteArray featureCode(const QByteArray& code);
// En-bloc dial codes back to digits (0x41..0x49 = 1..9, 0x4A = 0, 0x4B = *, 0x4C = #).
QByteArray dialDigits(const QByteArray& codes);

// Splits a TCP byte stream into frames; keeps a partial frame.
class StreamCutter {
public:
    void append(const QByteArray& bytes) { buffer_ += bytes; }
    bool next(QByteArray* frame);
    bool broken() const { return broken_; }

private:
    QByteArray buffer_;
    bool broken_ = false;
};

} // namespace telsim
