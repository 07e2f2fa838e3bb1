/*
 * Builds the operator's messages for a refused text as lines parted by CR LF: the failure, the
 * question or text concerned, then the reason and what was left undone.
 */
#include "console/protocol/TextRefusals.h"

namespace pultora {

namespace {
const QByteArray kOnly1252 = "The telephone system takes only characters of Windows-1252 in ";
}

QByteArray TargetNotStored(const QByteArray& question, const QByteArray& target)
{
    return "Error: Text not stored\r\n" + question + "\r\n" + kOnly1252 + "a " + target
           + "; the target was not changed.";
}

QByteArray InfoTextNotSent(const QByteArray& question)
{
    return "Error: Text not sent\r\n" + question + "\r\n" + kOnly1252 + "an info text; nothing was sent.";
}

// Works in QString because the text shown may hold letters outside Windows-1252; the Latin-1
// conversion touches only the fixed ASCII sentence.
QString StoredInfoTextNotSent(const QString& text)
{
    return QStringLiteral("Error: Text not sent\r\n\"") + text + QStringLiteral("\"\r\n")
           + QString::fromLatin1(kOnly1252) + QStringLiteral("an info text; nothing was sent.");
}

} // namespace pultora
