#pragma once

#include <QByteArray>

namespace pultora {

struct ErrorRecord {          // one error record of Log.trc
    QByteArray text;          // error number, ": ", description
    QByteArray source;        // the procedure's name, e.g. "Make_Setup"
    QByteArray detail;        // usually the message as hex text
};

}
