// Arbitrary bytes into the codecs, the feature-message parsers and the keypad
// procedures that carry out console-server requests. Parsers must never read
// outside a message or a table; their errors are LinkError only.
#include "console/core/Conversions.h"
#include "console/protocol/Codecs.h"
#include "console/protocol/Comm.h"
#include "console/protocol/LinkError.h"
#include "tests/support/FakeLinkServices.h"
#include "console/protocol/MessageFields.h"
#include "console/protocol/OperatorView.h"

#include <cstddef>
#include <cstdint>

namespace {

using namespace pultora;

// Every port has a name and every input dialog an answer, so the keypad
// procedures go all the way to their messages.
class QuietServices : public testing::FakeLinkServices {
public:
    QuietServices() { traceActive = true; }
    QByteArray ReadPortFile(const QByteArray&, const QByteArray& key) const override
    {
        return key + "\x7f" "name";
    }
    QByteArray Show_Input(const InputRequest& r) override { return r.defaultText + "1"; }
};

class Softphone : public SoftphonePort {
public:
    void SendAttendantData(const QByteArray& bytes, int32_t length) override
    {
        if (bytes.size() != length)
            __builtin_trap();
    }
};

void codecs(const QByteArray& data)
{
    BCD_to_Nummer(data);
    Convert_Umlaute(data);
    String_to_Bytes(data);
    try {
        BCD2_to_Text(data);
    } catch (const LinkError&) {
    }
    try {
        HexToString(data);
    } catch (const LinkError&) {
    }
    // A message written into a trace line or error record reads back unchanged.
    if (HexToString(HexText(data)) != data)
        __builtin_trap();
    for (int i = 0; i + 1 < data.size(); i += 2) {
        try {
            Make_Int(uint8_t(data[i]), uint8_t(data[i + 1]));
        } catch (const LinkError&) {
        }
    }
    if (!data.isEmpty())
        Dec_to_Bin(int64_t(uint8_t(data[0])) << (uint8_t(data[0]) % 40));
    try {
        Add_IP_Header(data);
    } catch (const LinkError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const QByteArray data(reinterpret_cast<const char*>(bytes), qsizetype(size));
    codecs(data);

    QuietServices services;
    Softphone phone;
    Comm comm(services);
    comm.ports.Sonavo = &phone;
    comm.state.InterfaceType = 7;

    // As the dispatch hands them over: marker, type 7E, then the fuzzer's bytes.
    const QByteArray message = QByteArray("\xBD\x7E", 2) + data;
    FeatureMessages& f = comm.features;
    f.Make_Feature_list(message);
    f.Make_Feature_Data(message);
    f.Make_Lm_07(message);
    f.Make_GroupList(message);
    f.Make_Lm_20(message);
    f.Make_Lm_22(message);
    f.Make_Lm_Feature(message);
    try {
        f.Make_Lm_17(message);
    } catch (const LinkError&) {
    }

    // Whatever the feature list put into the table drives the commands.
    comm.state.AttendantState = 4;
    comm.state.HeldCallRef = 5;
    comm.commands.Sende_Transfer();
    comm.commands.Sende_Makeln();
    comm.commands.Sende_Annehmen(300);
    comm.commands.Sende_Att_Cmd(data);

    // A console-server request carries a number and a destination from outside.
    const int cut = data.isEmpty() ? 0 : uint8_t(data[0]) % (data.size() + 1);
    const QByteArray number = data.left(cut);
    comm.FeatureCodes[K53_FEAT_ASSOCIATED_SERVICES] = "88";
    comm.state.PortTable.at(1).Nummer = number;
    comm.keypad.Umleitung_Tln_Direkt(number, 1, data.mid(cut));
    comm.keypad.DND_Aus_Tln_Direkt(number);
    return 0;
}
