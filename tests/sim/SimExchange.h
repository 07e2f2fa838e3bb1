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
    int portA = 0;
    QByteArray number;
    bool connected = false;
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

    // The n-th set-up request is answered (1 = the first; 0 = never).
    int answerSetupRequest = 1;

    // What came from the console, for tests to read.
    int setupRequests = 0;
    int updateRequests = 0;
    bool attendantEnded = false;
    QList<QByteArray> dialled;     // en-bloc digits as digits
    QList<int> keys;               // key codes of 0x40 messages
    QList<QByteArray> unknown;     // messages the model did not understand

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

private:
    int subId(int block, int slot, int def) const;
    QMap<int, QByteArray> features_; // key block * 100 + slot
};

} // namespace telsim
