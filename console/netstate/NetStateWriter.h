#pragma once
// Writes batches of line states into NetState.idx on a thread of its own, one
// batch at a time: reading, merging and replacing a file of thousands of
// numbers, with its flush to disk, takes tens of milliseconds on a busy
// machine, and the event loop must not wait for it.
#include "console/netstate/NetStateFile.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace pultora {

class NetStateWriter {
public:
    using Batch = QList<QPair<QByteArray, int>>;

    // file: used only on the writer's thread while a batch is being written.
    explicit NetStateWriter(NetStateFile& file) : m_file(file) {}
    // Waits for the batch being written.
    ~NetStateWriter();
    NetStateWriter(const NetStateWriter&) = delete;
    NetStateWriter& operator=(const NetStateWriter&) = delete;

    // Starts writing the batch (nothing may be being written); written() runs
    // on the writer's thread once it is done.
    void write(Batch batch, std::function<void()> written);
    bool busy() const;
    // Whether the last batch reached the file; valid once it is no longer busy.
    bool lastWritten() const;
    // Returns once no batch is being written.
    void wait();

private:
    void run();

    NetStateFile& m_file;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::thread m_thread;
    Batch m_batch;
    std::function<void()> m_written;
    bool m_pending = false; // a batch handed over, not yet taken up
    bool m_busy = false;    // handed over and not yet written
    bool m_ok = true;
    bool m_stop = false;
};

} // namespace pultora
