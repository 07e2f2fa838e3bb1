/*
 * Keeps the description both as what() and as the original bytes.
 */
#include "console/phonebook/DbError.h"

namespace pultora {

DbError::DbError(const QByteArray& description)
    : std::runtime_error(description.toStdString()), m_description(description)
{
}

} // namespace pultora
