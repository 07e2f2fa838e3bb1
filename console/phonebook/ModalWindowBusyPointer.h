#pragma once
// The hourglass over the modal window that is open when work begins (the
// settings dialog, which asked for the import file), and back to its normal
// pointer on that same window when the work ends.
#include <functional>

namespace pultora {

std::function<void(bool busy)> ModalWindowBusyPointer();

} // namespace pultora
