/*
 * Builds the error values of the library, each from a fixed number, text and source name. The
 * functions only return the value; raising it is left to the caller. The access key errors take
 * their source from the caller, while the others always name KnopraButtonExtras. A host can tell
 * errors apart by number, so an existing number should keep its meaning.
 */
#pragma once
// The library's own errors: a fixed amount above the base of interface-defined
// errors, a fixed English description and the class as source.
#include "platform/com/ComError.h"

namespace knopra {

inline ComError invalidAccessKey(const QString& source)
{
    return ComError::interfaceError(555, QStringLiteral("Invalid Access Key"), source);
}
inline ComError accessKeySizeTooSmall(const QString& source)
{
    return ComError::interfaceError(556, QStringLiteral("Value must be equal to or higher than than two"), source);
}
inline ComError notOnFormOrPictureBox()
{
    return ComError::interfaceError(551, QStringLiteral("Control must reside on either a Form or PictureBox"),
                                    QStringLiteral("KnopraButtonExtras"));
}
inline ComError targetMustBeForm()
{
    return ComError::interfaceError(552, QStringLiteral("Target must be a Form"), QStringLiteral("KnopraButtonExtras"));
}
inline ComError dimensionsTooSmall()
{
    return ComError::interfaceError(554, QStringLiteral("XDym and YDym must equate to at least two pixels"),
                                    QStringLiteral("KnopraButtonExtras"));
}
inline ComError styleInvalid()
{
    return ComError::interfaceError(557, QStringLiteral("Specified style renders function call invalid"),
                                    QStringLiteral("KnopraButtonExtras"));
}
// Kept apart from 551, which speaks of where a control resides; this one is about the target
// itself.
inline ComError targetNotFormOrPictureBox()
{
    return ComError::interfaceError(559, QStringLiteral("Target must be either a Form or PictureBox"),
                                    QStringLiteral("KnopraButtonExtras"));
}

} // namespace knopra
