#pragma once

#include "platform/trace/TraceSink.h"

#include <QByteArray>
#include <QList>

namespace pultora {

// Keeps the lines. `available` false answers as a missing channel does.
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
