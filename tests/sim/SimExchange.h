#pragma once
// The telephone system behind the gateway: its ports, calls and feature codes,
// and the attendant messages (without the 0xBD marker) it sends and takes.
#include <QByteArray>
#include <QList>
#include <QMap>

namespace telsim {

struct SimPort {
    QByteArray number;
    QByteArray name;
    int type = 1; // 3 = door station
    int lineState = 1;
};

struct SimCall {
    // Where the call stands towards the console.
    enum class Place { Offered, Connected, Consulting, Held, Parked };
    int portA = 0;
    QByteArray number;
    bool connected = false;  // talking with the console (kept in step with place)
    Place place = Place::Offered;
    int portB = -1;          // the port the console dialled; -1 for an offered call
    int position = 0;        // hold (11 and up) or park (1 to 10) position
};

class SimExchange {
public:
    SimExchange();

    // The model, open for tests and the command-line program to change.
    QMap<int, SimPort> ports;
    QMap<int, SimCall> calls;
    int ownPort = 10;
    // Feature codes by block (0..8) and slot (1..10): dial texts, or for the
    // attendant sub-ids the decimal value that goes into the slot's first byte.
    QByteArray featureText(int block, int slot) const;
    void setFeatureText(int block, int slot, const QByteArray& text);
    // Which (block, slot) carry an attendant sub-id rather than a dial code.
    static bool isNumberSlot(int block, int slot);

    // Set-up requests are answered from the n-th on (1 = every one; 0 = none),
    // so that a console that starts again, or a serial line that reconnects,
    // sets up again against the same system.
    int answerSetupFrom = 1;

    // What came from the console, for tests to read.
    int setupRequests = 0;
    int updateRequests = 0;
    bool attendantEnded = false;
    QList<QByteArray> dialled;     // en-bloc digits as digits
    QList<int> keys;               // key codes of 0x40 messages
    QList<QByteArray> unknown;     // messages the model did not understand

    // The console's own calls: the one it talks to and the one waiting in a
    // consultation; -1 when none.
    int currentCall = -1;
    int consultHeldCall = -1;
    // Call references the system gives the parties the console dials.
    int nextDialledRef = 400;

    // Takes one message from the console; returns the messages the system sends back.
    QList<QByteArray> take(const QByteArray& message);

    // Messages the system sends on its own.
    QList<QByteArray> setupAnswer() const;      // feature data, feature lists, acknowledgement, end of set-up
    QList<QByteArray> portList() const;         // one port-list message per port
    QList<QByteArray> offerCall(int ref, int portA, const QByteArray& number, int callType = 1);
    QByteArray lineState(int port, int state, int consoleState = 0) const;
    QByteArray featureData() const;
    QByteArray featureList(int block) const;
    QByteArray displayText(int lineCode, const QByteArray& text) const;

    // Call reports as the system words them.
    QByteArray connectReport(int ref) const;
    QByteArray alertReport(int ref) const;
    QByteArray disconnectReport(int ref, int cause = 0) const;
    QByteArray changeReport(int held, int current) const;
    QByteArray holdReport(int position, int state) const;
    QByteArray parkReport(int position, int state) const;

private:
    // Digits the system waits for after a feature code or a consultation.
    enum class Awaiting { Nothing, Party, ParkPosition, ParkedCall, HeldCall };

    int subId(int block, int slot, int def) const;
    // Attendant call control: answers to the commands and dialled digits.
    bool takeCallCommand(int sub, const QByteArray& payload, QList<QByteArray>* out);
    void takeDialCode(const QByteArray& digits, QList<QByteArray>* out);
    void takeDigit(char digit, QList<QByteArray>* out);
    void releaseCurrent(QList<QByteArray>* out);
    void recallConsultHeld(QList<QByteArray>* out);
    void connectToConsole(int ref, QList<QByteArray>* out);
    void leaveConsole(QList<QByteArray>* out);
    QByteArray ownBusy() const;
    QByteArray ownIdle() const;

    Awaiting awaiting_ = Awaiting::Nothing;
    QByteArray collected_;
    QMap<int, QByteArray> features_; // key block * 100 + slot
};

} // namespace telsim
