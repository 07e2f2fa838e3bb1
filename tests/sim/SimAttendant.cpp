// The exchange's side of the attendant's call control: what it reports when
// the console answers, releases, consults, toggles, transfers, returns, holds,
// parks and retrieves calls.
//
// The model keeps one talking call (currentCall) and at most one call waiting
// in a consultation (consultHeldCall). A dialled party answers at once, so a
// consultation call is connected as soon as its number is complete. Digits
// after a feature code are taken one key at a time; a position is complete
// when no other position the system would accept starts with it.
#include "tests/sim/SimExchange.h"

#include "tests/sim/SimWire.h"

namespace telsim {

namespace {
QByteArray report(int subId, const QByteArray& payload)
{
    QByteArray m;
    m += char(0x7E);
    m += char(subId);
    m += char(payload.size());
    return m + payload;
}

constexpr int kNone = 0xFFFF;
constexpr int kFirstHoldPosition = 11;
} // namespace

QByteArray SimExchange::connectReport(int ref) const
{
    const SimCall c = calls.value(ref);
    QByteArray p = be16(ref) + be16(c.portA) + be16(c.portB >= 0 ? c.portB : ownPort);
    p += char(0);
    p += char(1); // the field holds a number
    p += packedDigits(c.number, 16);
    return report(0x03, p);
}

QByteArray SimExchange::alertReport(int ref) const
{
    const SimCall c = calls.value(ref);
    QByteArray p = be16(ref) + be16(c.portA) + be16(c.portB);
    p += char(1);
    p += packedDigits(c.number, 16);
    p += char(0);
    return report(0x02, p);
}

QByteArray SimExchange::disconnectReport(int ref, int cause) const
{
    return report(0x01, be16(ref) + char(cause));
}

QByteArray SimExchange::changeReport(int held, int current) const
{
    return report(0x06, be16(held) + be16(current) + char(0));
}

QByteArray SimExchange::holdReport(int position, int state) const
{
    return report(0x0A, packedDigits(QByteArray::number(position), 3) + char(state));
}

QByteArray SimExchange::parkReport(int position, int state) const
{
    QByteArray p;
    p += char(position);
    p += char(state);
    return report(0x0B, p);
}

QByteArray SimExchange::ownBusy() const
{
    return lineState(ownPort, 3, 4);
}

QByteArray SimExchange::ownIdle() const
{
    return lineState(ownPort, 1, 0);
}

void SimExchange::connectToConsole(int ref, QList<QByteArray>* out)
{
    SimCall& c = calls[ref];
    c.place = SimCall::Place::Connected;
    c.connected = true;
    c.position = 0;
    currentCall = ref;
    *out << connectReport(ref) << ownBusy();
}

// The talking call leaves the console (held or parked); the console is free.
void SimExchange::leaveConsole(QList<QByteArray>* out)
{
    calls[currentCall].connected = false;
    currentCall = -1;
    *out << ownIdle();
}

void SimExchange::releaseCurrent(QList<QByteArray>* out)
{
    if (currentCall < 0)
        return;
    *out << disconnectReport(currentCall);
    calls.remove(currentCall);
    currentCall = -1;
}

// The call waiting in a consultation comes back to the console.
void SimExchange::recallConsultHeld(QList<QByteArray>* out)
{
    const int ref = consultHeldCall;
    consultHeldCall = -1;
    awaiting_ = Awaiting::Nothing;
    SimCall& c = calls[ref];
    c.place = SimCall::Place::Connected;
    c.connected = true;
    currentCall = ref;
    *out << changeReport(kNone, ref) << ownBusy();
}

bool SimExchange::takeCallCommand(int sub, const QByteArray& payload, QList<QByteArray>* out)
{
    const int ref = readBe16(payload, 0);
    if (sub == subId(3, 10, 0)) { // answer
        if (!calls.contains(ref))
            return false;
        connectToConsole(ref, out);
        return true;
    }
    if (sub == subId(4, 1, 1)) { // release: in a consultation the waiting call comes back
        if (currentCall < 0 && consultHeldCall < 0)
            return !calls.isEmpty();
        releaseCurrent(out);
        if (consultHeldCall >= 0)
            recallConsultHeld(out);
        else
            *out << ownIdle();
        return true;
    }
    if (sub == subId(4, 2, 2)) { // consultation
        if (currentCall < 0 || consultHeldCall >= 0)
            return false;
        consultHeldCall = currentCall;
        calls[currentCall].place = SimCall::Place::Consulting;
        calls[currentCall].connected = false;
        currentCall = -1;
        awaiting_ = Awaiting::Party;
        collected_.clear();
        *out << changeReport(consultHeldCall, kNone) << ownBusy();
        return true;
    }
    if (sub == subId(4, 3, 3)) { // toggle: ref names the waiting call
        if (ref != consultHeldCall || currentCall < 0)
            return false;
        const int was = currentCall;
        calls[was].place = SimCall::Place::Consulting;
        calls[was].connected = false;
        calls[ref].place = SimCall::Place::Connected;
        calls[ref].connected = true;
        consultHeldCall = was;
        currentCall = ref;
        *out << changeReport(was, ref) << ownBusy();
        return true;
    }
    if (sub == subId(5, 1, 11)) { // transfer: the two parties stay, the console leaves
        if (consultHeldCall < 0)
            return false;
        if (currentCall < 0) { // no party dialled yet: nothing to join
            recallConsultHeld(out);
            return true;
        }
        *out << disconnectReport(consultHeldCall) << disconnectReport(currentCall) << ownIdle();
        calls.remove(consultHeldCall);
        calls.remove(currentCall);
        consultHeldCall = currentCall = -1;
        return true;
    }
    if (sub == subId(5, 2, 12)) { // return from the consultation
        if (consultHeldCall < 0)
            return false;
        releaseCurrent(out);
        recallConsultHeld(out);
        return true;
    }
    if (sub == subId(4, 4, 4)) { // hold at the first free hold position
        if (currentCall < 0 || consultHeldCall >= 0)
            return false;
        const auto heldAt = [this](int position) {
            for (const SimCall& c : calls)
                if (c.place == SimCall::Place::Held && c.position == position)
                    return true;
            return false;
        };
        int position = kFirstHoldPosition;
        while (heldAt(position))
            ++position;
        SimCall& c = calls[currentCall];
        c.place = SimCall::Place::Held;
        c.position = position;
        *out << holdReport(position, 1);
        leaveConsole(out);
        return true;
    }
    return false;
}

void SimExchange::takeDialCode(const QByteArray& digits, QList<QByteArray>* out)
{
    if (awaiting_ == Awaiting::Party) {
        for (char d : digits)
            takeDigit(d, out);
        return;
    }
    collected_.clear();
    if (digits == featureText(0, 9) && currentCall >= 0)
        awaiting_ = Awaiting::ParkPosition;
    else if (digits == featureText(0, 10) && currentCall < 0)
        awaiting_ = Awaiting::ParkedCall;
    else if (digits == featureText(3, 4) && currentCall < 0)
        awaiting_ = Awaiting::HeldCall;
}

void SimExchange::takeDigit(char digit, QList<QByteArray>* out)
{
    if (awaiting_ == Awaiting::Nothing)
        return;
    collected_ += digit;
    const Awaiting what = awaiting_;

    if (what == Awaiting::Party) {
        bool prefix = false;
        for (auto it = ports.cbegin(); it != ports.cend(); ++it) {
            if (it->number == collected_ && it.key() != ownPort) {
                awaiting_ = Awaiting::Nothing;
                while (calls.contains(nextDialledRef))
                    ++nextDialledRef;
                const int ref = nextDialledRef++;
                SimCall c;
                c.portA = ownPort;
                c.portB = it.key();
                c.number = it->number;
                calls[ref] = c;
                *out << alertReport(ref);
                connectToConsole(ref, out);
                return;
            }
            prefix = prefix || it->number.startsWith(collected_);
        }
        if (!prefix) // no such number: the consultation stays without a party
            awaiting_ = Awaiting::Nothing;
        return;
    }

    const int position = collected_.toInt();
    if (what == Awaiting::ParkPosition) {
        bool taken = false;
        for (const SimCall& c : calls)
            taken = taken || (c.place == SimCall::Place::Parked && c.position == position);
        // The console parks at its first free position: "1" means 10 only while 1 is taken.
        if (collected_ == "1" && taken)
            return;
        awaiting_ = Awaiting::Nothing;
        if (taken || position < 1 || position > 10 || currentCall < 0)
            return;
        SimCall& c = calls[currentCall];
        c.place = SimCall::Place::Parked;
        c.position = position;
        *out << parkReport(position, 1);
        leaveConsole(out);
        return;
    }

    const SimCall::Place place = what == Awaiting::ParkedCall ? SimCall::Place::Parked : SimCall::Place::Held;
    int found = -1;
    bool longer = false;
    for (auto it = calls.cbegin(); it != calls.cend(); ++it) {
        if (it->place != place)
            continue;
        const QByteArray p = QByteArray::number(it->position);
        if (p == collected_)
            found = it.key();
        else if (p.startsWith(collected_))
            longer = true;
    }
    if (longer)
        return;
    awaiting_ = Awaiting::Nothing;
    if (found < 0 || currentCall >= 0)
        return;
    *out << (place == SimCall::Place::Parked ? parkReport(position, 0) : holdReport(position, 0));
    connectToConsole(found, out);
}

} // namespace telsim
