#pragma once

#include "platform/trace/TraceSink.h"

#include <QString>

namespace pultora {

// The trace viewer channel: the viewer listens on the per-user local socket
// "MyIncomingMessage"; each line goes to it followed by LF (a line break
// inside a line becomes a blank, so one trace line stays one line). Without
// a listening viewer the line is dropped; a viewer started later receives the
// lines from then on.
class TraceViewerClient : public TraceSink {
public:
    explicit TraceViewerClient(QString socketPath = QString());
    ~TraceViewerClient() override;
    bool write(const QByteArray& line) override;
    static QString DefaultSocketPath();
private:
    bool connected();
    void drop();
    QString m_path;
    int m_fd = -1;
};

}
