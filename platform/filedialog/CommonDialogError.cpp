/*
 * Derives the exception text from the error number, so what() and description() follow number().
 */
#include "platform/filedialog/CommonDialogError.h"

namespace pultora::filedialog {

CommonDialogError::CommonDialogError(Number number)
    : std::runtime_error(number == CancelSelected ? "Cancel was selected." : "Buffer to small"), m_number(number)
{
}

}
