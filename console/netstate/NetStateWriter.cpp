#include "console/netstate/NetStateWriter.h"

namespace pultora {

NetStateWriter::~NetStateWriter()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void NetStateWriter::write(Batch batch, std::function<void()> written)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_batch = std::move(batch);
        m_written = std::move(written);
        m_pending = true;
        m_busy = true;
    }
    // Started with the first batch: a console that never hears of another
    // console's line states has no thread for them.
    if (!m_thread.joinable())
        m_thread = std::thread([this] { run(); });
    m_changed.notify_all();
}

bool NetStateWriter::busy() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_busy;
}

bool NetStateWriter::lastWritten() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_ok;
}

void NetStateWriter::wait()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_busy; });
}

void NetStateWriter::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // A batch handed over is written even when the end is asked for meanwhile.
        m_changed.wait(lock, [this] { return m_pending || m_stop; });
        if (!m_pending)
            return;
        m_pending = false;
        const Batch batch = std::move(m_batch);
        std::function<void()> written = std::move(m_written);
        lock.unlock();
        const bool ok = m_file.record(batch);
        lock.lock();
        m_ok = ok;
        m_busy = false;
        m_changed.notify_all();
        if (written) {
            lock.unlock();
            written();
            lock.lock();
        }
    }
}

} // namespace pultora
