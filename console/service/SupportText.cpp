/*
 * Builds the support request as one byte string from the collected facts, with fixed English
 * wording.
 */
#include "console/service/SupportText.h"

namespace pultora {

QByteArray Make_SupportText(const SupportFacts& f, int16_t mode)
{
    // The mode changes nothing but this line end, so both forms have the same lines in the same
    // order.
    const QByteArray lb = mode == 1 ? QByteArray("\r\n") : QByteArray("%0D%0A");
    QByteArray interface = QByteArray::number(f.interfaceType);
    // Other interface types show just their number, even when softphoneText is filled.
    if (f.interfaceType == 7)
        interface += " - Quorvel:" + f.softphoneText;
    QByteArray t;
    t += "Support request for: " + f.appName + lb + lb;
    t += "----------------------Support Information---------------------------------------" + lb;
    t += "Software Version: " + f.version.numbers() + lb;
    t += "Used System Software: " + f.systemText + lb;
    // Port index 0 with number "200" gives "0/200"; the index is written as it is, without adding
    // one.
    t += "Used VPL Port and Number: " + QByteArray::number(f.ownPortIndex) + "/" + f.ownNumber + lb;
    t += "Used Interface: " + interface + lb;
    t += "Used Display: " + QByteArray::number(f.displayType) + lb;
    t += "Used Windows: " + f.windowsVersion + lb;
    t += "-------------------------------------------------------------------------------" + lb + lb;
    t += "Please enter your name:" + lb;
    t += "Please enter your adress:" + lb + lb;
    t += "Please describe the problem." + lb + lb;
    return t;
}

} // namespace pultora
