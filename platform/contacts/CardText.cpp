/*
 * Fetches a contact's card again from disk by its stored byte range, trusting that range only
 * while the file's identity still matches.
 */
#include "platform/contacts/CardText.h"

#include <QFile>
#include <sys/stat.h>

namespace pultora::contacts {

std::optional<QByteArray> CardText(const ContactItem& item)
{
    QFile file(item.file);
    if (item.cardLength <= 0 || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The position is only true of the file as it was read.
    struct stat st;
    // Asks the open descriptor, not the path, so a file renamed over it meanwhile cannot pass for
    // the one read below.
    if (::fstat(file.handle(), &st) != 0 || ini::FileIdentity::of(st) != item.fileIdentity)
        return std::nullopt;
    if (!file.seek(item.cardBegin))
        return std::nullopt;
    // May return fewer bytes if the file shrank after the check; a partial card is refused.
    QByteArray text = file.read(item.cardLength);
    if (text.size() != item.cardLength)
        return std::nullopt;
    return text;
}

}
