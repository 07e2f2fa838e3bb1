/*
 * Plays the telephone system for a console: take() reads one message, records what tests want to
 * look at and returns the replies in sending order. Single keys and dial strings are passed on to
 * the digit handling, and attendant commands not dealt with here go to the call control; both work
 * on the same calls and port table. The feature texts set in the constructor serve two ends, since
 * they are announced during set-up and also decide which codes and command numbers are recognised
 * afterwards.
 */
#include "tests/sim/SimExchange.h"

#include "tests/sim/SimWire.h"

namespace telsim {

namespace {
// The length goes into a single byte, so a payload must not exceed 255 bytes.
QByteArray attendant(int subId, const QByteArray& payload)
{
    QByteArray m;
    m += char(0x7E);
    m += char(subId);
    m += char(payload.size());
    return m + payload;
}

// Feature keys whose dialling the system confirms with a feature-changed
// message (7E/17 carries the key number less one).
struct Toggle {
    int block, slot, key;
};
const Toggle kToggles[] = {
    {0, 2, 2}, {0, 3, 3}, {0, 6, 6}, {0, 7, 7}, {2, 7, 27}, {2, 8, 28},
    {2, 9, 29}, {2, 10, 30}, {3, 1, 31}, {3, 2, 32},
};
} // namespace

SimExchange::SimExchange()
{
    // The map key is the port index used in messages, while the first text is the number people
    // dial: "101" reaches port 11.
    ports[10] = {"100", "Zentrale", 1, 1};
    ports[11] = {"101", "Meier", 1, 1};
    ports[12] = {"102", "Schulz", 1, 3};
    ports[13] = {"190", "Tor Nord", 3, 1};

    // Dial codes of the model's features: "*" and "#" with two digits.
    const char* block0[] = {"", "*21", "#21", "*3", "#3", "*44", "#44", "*5", "*56", "#56"};
    const char* block1[] = {"*60", "*61", "*62", "#62", "", "*7", "*8", "", "", ""};
    const char* block2[] = {"*90", "#90", "*91", "", "", "", "*31", "#31", "*43", "#43"};
    const char* block3[] = {"*45", "#45", "", "#57", "", "", "", "*46", "#46", "0"};
    // Slots count from 1 and the arrays from 0, hence s - 1.
    for (int s = 1; s <= 10; ++s) {
        setFeatureText(0, s, block0[s - 1]);
        setFeatureText(1, s, block1[s - 1]);
        setFeatureText(2, s, block2[s - 1]);
        setFeatureText(3, s, block3[s - 1]);
        setFeatureText(4, s, QByteArray::number(s)); // release 1, consultation 2 ... charge 8
    }
    setFeatureText(5, 1, "11");
    setFeatureText(5, 2, "12");
    setFeatureText(5, 5, "*47");
    setFeatureText(5, 6, "#47");
    setFeatureText(6, 1, "*48");
    setFeatureText(6, 2, "#48");
    setFeatureText(8, 1, "*49");
}

bool SimExchange::isNumberSlot(int block, int slot)
{
    return (block == 3 && slot == 10) || block == 4 || (block == 5 && slot <= 2);
}

QByteArray SimExchange::featureText(int block, int slot) const
{
    // Slots stay below 100, so block 3 slot 10 becomes key 310 and cannot meet another block's
    // key. A slot that was never set reads as an empty text.
    return features_.value(block * 100 + slot);
}

void SimExchange::setFeatureText(int block, int slot, const QByteArray& text)
{
    features_[block * 100 + slot] = text;
}

// An empty or non-decimal text falls back to def, so a command keeps its usual number until a test
// stores another one in the slot.
int SimExchange::subId(int block, int slot, int def) const
{
    bool ok = false;
    const int v = featureText(block, slot).toInt(&ok);
    return ok ? v : def;
}

QByteArray SimExchange::featureList(int block) const
{
    QByteArray payload;
    payload += char(block);
    payload += char(0);
    for (int s = 1; s <= 10; ++s) {
        const QByteArray t = featureText(block, s);
        if (isNumberSlot(block, s)) {
            bool ok = false;
            const int v = t.toInt(&ok);
            // A number slot without a valid number is sent as FF FF; a valid one keeps FF as its
            // second byte only.
            payload += ok ? char(v) : char(0xFF);
            payload += char(0xFF);
        } else {
            payload += featureCode(t);
        }
    }
    return attendant(0x0F, payload);
}

QByteArray SimExchange::featureData() const
{
    QByteArray p = be16(ownPort);     // b5-6 own port index
    p += QByteArray(2, '\0');         // b7, b8
    p += char(0);                     // b9 callbacks waiting
    p += char(0);                     // b10
    p += char(0x00);                  // b11 feature bits
    p += char(0x00);                  // b12
    // left() cuts but does not pad, so a shorter text needs its own trailing blanks to fill the 13
    // bytes.
    p += QByteArray("TELSIM V1.0  ").left(13); // b13.. system text
    return attendant(0x0D, p);
}

QList<QByteArray> SimExchange::setupAnswer() const
{
    QList<QByteArray> out;
    out << featureData();
    for (int block : {0, 1, 2, 3, 4, 5, 6, 8})
        out << featureList(block);
    out << attendant(0x2E, QByteArray(2, '\0'));
    out << attendant(0x15, QByteArray(1, '\0'));
    return out;
}

QList<QByteArray> SimExchange::portList() const
{
    QList<QByteArray> out;
    for (auto it = ports.cbegin(); it != ports.cend(); ++it) {
        // QMap iterates by ascending key, so the messages come out in port index order whatever
        // the order of insertion.
        QByteArray p = be16(it.key());
        p += char(it->type);
        p += packedDigits(it->number, 4);
        p += ffText(it->name, 16);
        out << attendant(0x0E, p);
    }
    return out;
}

QByteArray SimExchange::lineState(int port, int state, int consoleState) const
{
    QByteArray p = be16(port);
    // On the wire consoleState precedes state, the reverse of the parameters: lineState(10, 3, 4)
    // ends in 04 03.
    p += char(consoleState);
    p += char(state);
    return attendant(0x1F, p);
}

QByteArray SimExchange::displayText(int lineCode, const QByteArray& text) const
{
    QByteArray m;
    m += char(0x43);
    m += char(lineCode);
    m += char(0);
    m += char(0);
    return m + text.left(25);
}

QList<QByteArray> SimExchange::offerCall(int ref, int portA, const QByteArray& number, int callType)
{
    SimCall call;
    call.portA = portA;
    call.number = number;
    // An existing call with the same reference is replaced. The new one stays Offered until the
    // console answers it with this reference.
    calls[ref] = call;
    QByteArray p = be16(ref) + be16(portA) + be16(ownPort);
    p += char(1); // the field holds a number
    p += packedDigits(number, 16);
    p += char(callType);
    p += char(0);
    return {attendant(0x00, p), lineState(ownPort, ports.value(ownPort).lineState, 3)};
}

QList<QByteArray> SimExchange::take(const QByteArray& m)
{
    QList<QByteArray> out;
    if (m.isEmpty())
        return out;
    const int type = quint8(m[0]);
    if (type == 0x40 && m.size() >= 2) {
        // Every key code is recorded, but only 0x41 to 0x4C are passed on as digits.
        keys << quint8(m[1]);
        const int code = quint8(m[1]);
        if (code >= 0x41 && code <= 0x4C)
            takeDigit(dialDigits(m.mid(1, 1)).at(0), &out);
        return out;
    }
    if (type == 0x45) {
        const QByteArray digits = dialDigits(m.mid(1));
        dialled << digits;
        for (const Toggle& t : kToggles) {
            // The empty check keeps an unset slot from matching a dial string that yields no
            // digits.
            if (!featureText(t.block, t.slot).isEmpty() && featureText(t.block, t.slot) == digits) {
                QByteArray p(4, '\0');
                // Dialling "*21" matches block 0 slot 2, which is key 2, so the last byte is 1.
                p += char(t.key - 1);
                out << attendant(0x17, p);
            }
        }
        // Runs for confirmed codes too, because during a consultation the same digits may be the
        // number of the party.
        takeDialCode(digits, &out);
        return out;
    }
    if (type != 0x7E || m.size() < 3) {
        unknown << m;
        return out;
    }
    const int sub = quint8(m[1]);
    const QByteArray payload = m.mid(3);
    if (sub == 0x05 && payload == QByteArray::fromHex("0101")) {
        // Unanswered requests count as well: with answerSetupFrom at 3 the first two return
        // nothing and the third gets the full answer.
        ++setupRequests;
        if (answerSetupFrom > 0 && setupRequests >= answerSetupFrom)
            out << setupAnswer();
        return out;
    }
    // Here the third byte is compared as a value and nothing may follow it; other messages with
    // this sub-id go on to the checks below.
    if (sub == 0x06 && m.size() == 3 && quint8(m[2]) == 0x01) {
        attendantEnded = true;
        return out;
    }
    if (sub == subId(4, 7, 7) && quint8(m[2]) == 0x07) {
        ++updateRequests;
        return portList();
    }
    // False also covers a known command that does not fit the call state, such as a consultation
    // with no current call, so it ends up in unknown too.
    if (takeCallCommand(sub, payload, &out))
        return out;
    unknown << m;
    return out;
}

} // namespace telsim
