#pragma once
// The support text's values that the console's link side holds.
#include "console/service/SupportText.h"

namespace pultora {

class ConsoleContext;

// System software text, own port and number, the link in use with the
// softphone's text, and the display kind, as they are now.
SupportFacts LinkSupportFacts(ConsoleContext& context);

} // namespace pultora
