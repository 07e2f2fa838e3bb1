#pragma once
#include <QByteArray>
#include <QString>

namespace pultora::sim {

// A pseudo-terminal pair standing in for a serial line: the console opens the
// slave by its path, the simulated far end reads and writes the master.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool ok() const { return master_ >= 0; }
    QString slavePath() const { return slavePath_; }
    int masterFd() const { return master_; }

    // Writes to the line towards the console.
    bool write(const QByteArray& bytes);
    // What the console wrote and is waiting at the master, without blocking.
    QByteArray readNow();
    // The far end goes away: master and the slave held open are closed.
    void close();

private:
    int master_ = -1;
    int slaveHold_ = -1;   // keeps the line's settings while the console has it closed
    QString slavePath_;
};

}  // namespace pultora::sim
