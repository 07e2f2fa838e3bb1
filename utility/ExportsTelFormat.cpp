// Export: the dialling form of a phone number.
#include "utility/kuvsoft.h"
#include "utility/CountedText.h"
#include "utility/TelFormat.h"

using namespace pultora;

extern "C" char* CHANGE_TEL_FORMAT(const char* number, const int16_t* /*mode: not read*/)
{
    const TelephonySettings settings(TelephonySettings::defaultPath());
    return kuv::textResult(kuv::telFormat(kuv::zeroArg(number), settings.current()));
}
