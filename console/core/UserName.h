#pragma once

#include <QByteArray>

namespace pultora {

// The name of the user running the console, from the password database;
// "TempBlf" when it cannot be told.
QByteArray Get_UserName();

}
