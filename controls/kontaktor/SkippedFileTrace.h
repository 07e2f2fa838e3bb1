#pragma once
#include "platform/contacts/ContactFolders.h"

namespace kontaktor {

// A contact file the control passed over goes to the debugger output channel:
// the control raises no error to its host, yet the operator's administrator
// can find out why a contact is missing.
void TraceSkippedFile(const pultora::contacts::ContactReadError& e);

} // namespace kontaktor
