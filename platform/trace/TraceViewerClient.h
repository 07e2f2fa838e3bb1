#pragma once

#include "platform/net/NetModule.h"
#include "platform/trace/TraceSink.h"

#include <QString>
#include <memory>

namespace pultora {

// The trace viewer channel: the viewer listens on the per-user local socket
// "MyIncomingMessage"; each line goes to it followed by LF (a line break
// inside a line becomes a blank, so one trace line stays one line). Without
// a listening viewer the line is dropped; a viewer started later receives the
// lines from then on. The socket is the network module's, opened by the
// first line; without the module every line is dropped.
class TraceViewerClient : public TraceSink {
public:
    explicit TraceViewerClient(QString socketPath = QString());
    ~TraceViewerClient() override;
    bool write(const QByteArray& line) override;
    static QString DefaultSocketPath();
private:
    bool connected();
    QString m_path;
    std::unique_ptr<net::LocalClientBackend, net::Disposer> m_socket;
};

}
