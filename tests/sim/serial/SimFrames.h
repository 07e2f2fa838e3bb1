#pragma once
// The serial line's framing as the simulated far end reads it (written apart
// from the console's, so that a fault there shows): BD, 16-bit big-endian
// length 1 to 1024, the message without its marker. The fake softphone's relay
// to the simulated system uses the same frames on a TCP stream.
#include <QByteArray>
#include <QList>

namespace pultora::sim {

QByteArray simFrame(QByteArray message);   // a leading BD is taken as the marker

class SimDeframer {
public:
    QList<QByteArray> take(const QByteArray& bytes);
    int badBytes = 0;

private:
    QByteArray in_;
};

}  // namespace pultora::sim
