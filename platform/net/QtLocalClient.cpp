// The module's write-only local socket client.
#include "platform/net/QtBackends.h"

#include <QLocalSocket>

namespace pultora::net {
namespace {

class QtLocalClient final : public LocalClientBackend {
public:
    // Deletes at once, without deleteLater(): this class connects no signals, so none of its own
    // handlers can be running.
    void dispose() override { delete this; }

    bool connectTo(const QString& path, int timeoutMs) override
    {
        socket_.connectToServer(path, QIODevice::WriteOnly);
        // Blocks the calling thread for up to timeoutMs.
        return socket_.waitForConnected(timeoutMs);
    }

    bool connected() const override { return socket_.state() == QLocalSocket::ConnectedState; }

    bool write(const QByteArray& data) override
    {
        // The socket buffers the data, and flush() passes on what the system takes without
        // waiting. True therefore means accepted for sending, not received by the peer.
        if (socket_.write(data) != data.size())
            return false;
        socket_.flush();
        return true;
    }

private:
    QLocalSocket socket_;
};

} // namespace

LocalClientBackend* newQtLocalClient()
{
    return new QtLocalClient;
}

} // namespace pultora::net
