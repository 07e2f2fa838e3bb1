#include "console/core/StatusGroupSection.h"

namespace pultora {

QByteArray StatusGroupSection(const QByteArray& name)
{
    // Blanks at either end are dropped by the store for section and key
    // names alike, so a name that is only blanks is no name.
    if (name.trimmed().isEmpty())
        return QByteArray();
    QByteArray escaped;
    for (const char c : name) {
        if (c == '\\' || c == '%' || c == '[' || c == ']')
            escaped += '%' + QByteArray::number(static_cast<unsigned char>(c), 16).toUpper();
        else
            escaped += c;
    }
    return "Group\\" + escaped + "\\";
}

} // namespace pultora
