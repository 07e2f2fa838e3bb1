/*
 * Feeds both byte strings into one MD5 state, password first; swapping the two addData calls would
 * give a different digest.
 */
#include "platform/crypt/TaveronCrypt.h"

#include <QCryptographicHash>

namespace pultora {

QByteArray encryptTaveronMD5(const QByteArray& password, const QByteArray& appConstant)
{
    if (appConstant.isEmpty())
        return QByteArray();
    QCryptographicHash md5(QCryptographicHash::Md5);
    md5.addData(password);
    md5.addData(appConstant);
    return md5.result().toHex(); // toHex writes lower-case digits
}

} // namespace pultora
