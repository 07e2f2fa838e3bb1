/*
 * Fills the version record from numbers fixed at compile time and formats them for display.
 */
#include "console/service/ProgramVersion.h"

namespace pultora {

ProgramVersion ProgramVersion::current()
{
    ProgramVersion v;
    v.major = PULTORA_VERSION_MAJOR;
    v.minor = PULTORA_VERSION_MINOR;
    v.revision = PULTORA_VERSION_REVISION;
    // The blank after \xa9 ends the escape; a hex digit there would be read into it.
    v.legalNotice = "Copyright \xa9 The Pultora developers. All rights reserved.";
    return v;
}

QByteArray ProgramVersion::numbers() const
{
    return QByteArray::number(major) + "." + QByteArray::number(minor) + "." + QByteArray::number(revision);
}

} // namespace pultora
