// Arbitrary bytes as the gateway's UDP replies and as its TCP stream, cut at
// arbitrary points, into the IP CTI link before and after the log-on. Nothing
// may be read outside a datagram or a frame.
#include "console/links/IpCtiFrame.h"
#include "console/links/IpLinkHost.h"
#include "tests/support/FakeLinkServices.h"
#include "console/links/Modul_Brontal_IP.h"

#include <QCoreApplication>
#include <cstddef>
#include <cstdint>

namespace {

using namespace pultora;

// The link logs on with its used number from the settings.
class QuietServices : public testing::FakeLinkServices {
public:
    QuietServices() { traceActive = true; }
    QByteArray GetSetting(const QByteArray& s, const QByteArray& key, const QByteArray& def) const override
    {
        return key == "Used-Number" ? QByteArray("12") : FakeLinkServices::GetSetting(s, key, def);
    }
};

class QuietHost : public IpLinkHost {
public:
    // At once, so that every input reaches the states after the log-on frame.
    void RequestPassword(QObject*, std::function<void(const QByteArray&)> done) override { done("secret"); }
    QByteArray AppConstant() override { return "TARNELCT"; }
    void MsgBox(const QByteArray&, int) override {}
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    QuietServices services;
    QuietHost host;
    BrontalIpLink link(services, nullptr, host);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 2), int(size - 2));

    // The first bytes: how much is a datagram, and where the stream is cut.
    const int datagram = data[0] % 32;
    link.JX_messageSelector(bytes.left(datagram), "127.0.0.1", 5100);
    const QByteArray stream = bytes.mid(datagram);
    const int cut = stream.isEmpty() ? 0 : data[1] % stream.size();
    link.TakeReceived(stream.left(cut));
    link.TakeReceived(stream.mid(cut));
    // Whatever logged on, the reader drains the rest one frame per tick.
    for (int tick = 0; tick < 64 && link.PendingBytes() > 0; ++tick)
        link.Time1GetIP_Timer();

    // The splitter alone, fed byte by byte, agrees with itself: a frame is its
    // header and the length it gives, and no message is longer than one can be.
    CtiFrameSplitter s;
    QByteArray frame;
    QList<QByteArray> messages;
    for (char c : stream) {
        s.append(QByteArray(1, c));
        while (s.next(&frame) == CtiFrameSplitter::Result::Frame) {
            if (frame.size() < kCtiHeaderSize || frame.size() != kCtiHeaderSize + CtiFrameWord(frame, 6))
                __builtin_trap();
            if (CtiFrameId(frame) == CTI_ATTENDANT_DATA && frame.size() > kCtiHeaderSize + kCtiMaxAttendantPayload)
                __builtin_trap();
            if (CtiFrameId(frame) == CTI_ATTENDANT_DATA)
                messages << frame;
        }
    }

    // Passing the other kinds over, from a point of the stream on, gives the
    // same messages and stops where the stream does, holding no other frame.
    CtiFrameSplitter p;
    QList<QByteArray> passed;
    auto take = [&] {
        while (p.next(&frame) == CtiFrameSplitter::Result::Frame)
            passed << frame;
    };
    p.append(stream.left(cut));
    p.passOverOtherKinds();
    for (qsizetype at = cut; at < stream.size(); at += 1 + data[1] % 7) {
        p.append(stream.mid(at, 1 + data[1] % 7));
        take();
    }
    take();
    if (passed != messages || p.next(&frame) != s.next(&frame))
        __builtin_trap();
    return 0;
}
