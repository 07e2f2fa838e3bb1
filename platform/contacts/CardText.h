#pragma once

#include "platform/contacts/ContactItem.h"

#include <QByteArray>
#include <optional>

namespace pultora::contacts {

// The text of the one card a contact came from, as its file holds it: BEGIN
// line to END line. Nothing when the file is not the one the contact was
// read from any more (another identity on disk) or cannot be read.
std::optional<QByteArray> CardText(const ContactItem& item);

}
