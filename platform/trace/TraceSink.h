#pragma once

#include <QByteArray>
#include <QList>

namespace pultora {

// One output of trace lines. write() answers whether the line was delivered.
class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual bool write(const QByteArray& line) = 0;
};

// Keeps the lines; for tests. `available` false answers as a missing channel does.
class RecordingTraceSink : public TraceSink {
public:
    bool write(const QByteArray& line) override
    {
        if (!available)
            return false;
        lines.append(line);
        return true;
    }
    bool available = true;
    QList<QByteArray> lines;
};

}
