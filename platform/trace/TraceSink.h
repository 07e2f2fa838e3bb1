#pragma once

#include <QByteArray>

namespace pultora {

// One output of trace lines. write() answers whether the line was delivered.
class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual bool write(const QByteArray& line) = 0;
};

}
