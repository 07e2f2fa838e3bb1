#pragma once

#include <QByteArray>

namespace pultora {

struct ErrorRecord {          // one error record of Log.trc
    QByteArray text;          // error number, ": ", description
    QByteArray source;        // the procedure's name, e.g. "Make_Setup"
    QByteArray detail;        // usually the message as hex text
};

// The longest detail a record keeps: the hex text of the longest attendant
// message (256 bytes with its marker, three characters each) fits whole.
inline constexpr int MaxErrorDetail = 1024;

// The detail as the log keeps it: a longer one (a hostile line, a runaway
// buffer) is cut and says so, so that one record stays readable and the log
// cannot be flooded through it.
inline QByteArray ReadableDetail(const QByteArray& detail)
{
    if (detail.size() <= MaxErrorDetail)
        return detail;
    return detail.left(MaxErrorDetail) + "...[cut, " + QByteArray::number(detail.size()) + " bytes in all]";
}

}
