/*
 * Stands in for console windows that do not exist yet: nearly every call only leaves a trace line
 * naming the operation and the window it needs. Nothing is shown or changed, and callers get no
 * error back.
 */
#include "console/window/UnbuiltWindows.h"

#include "console/core/ConsoleCore.h"

namespace pultora {

// Joins both names into one line: "frm_about" and "about window" give "frm_about: the about window
// is not built yet".
void UnbuiltWindows::notBuilt(const QByteArray& operation, const QByteArray& window)
{
    m_core.Trace_Out("Not built: ", operation + ": the " + window + " is not built yet", 1);
}

// The two unnamed texts are left out of the trace; section, index and mode are enough to tell
// which key was meant.
void UnbuiltWindows::Set_BLF_Key(const QByteArray& section, int16_t index, const QByteArray&, const QByteArray&,
                                 int16_t mode)
{
    notBuilt("Set_BLF_Key " + section + " " + QByteArray::number(index) + " mode " + QByteArray::number(mode),
             "BLF key editor");
}

void UnbuiltWindows::Move_BLF_Keys(const QByteArray& section, int16_t index, int16_t mode)
{
    notBuilt("Move_BLF_Keys " + section + " " + QByteArray::number(index) + " mode " + QByteArray::number(mode),
             "BLF key editor");
}

// The number traced is the first index, not a mode as in the two calls above.
void UnbuiltWindows::Import_BLF_Liste(const QByteArray& section, QWidget*, int16_t firstIndex)
{
    notBuilt("Import_BLF_Liste " + section + " " + QByteArray::number(firstIndex), "BLF key editor");
}

void UnbuiltWindows::Refresh_BLF_Tasten() { notBuilt("Refresh_BLF_Tasten", "BLF page"); }
// The one call that leaves no trace.
void UnbuiltWindows::SetPageResizerAttached(QWidget*, bool) {}
void UnbuiltWindows::Show_frm_import(QWidget*) { notBuilt("frm_import", "port-list window"); }
void UnbuiltWindows::Show_frm_about(QWidget*) { notBuilt("frm_about", "about window"); }

// Callers get an empty text, so a mail built from it has an empty body.
QByteArray UnbuiltWindows::Make_SupportText(int16_t)
{
    notBuilt("Make_SupportText", "support text");
    return QByteArray();
}

void UnbuiltWindows::getUserAppointments(const QByteArray&, const QByteArray&)
{
    notBuilt("getUserAppointments", "calendar");
}

// The field number goes into the trace, so different kinds of search can be told apart.
void UnbuiltWindows::Suche_Telefonbuch(int16_t field)
{
    notBuilt("Suche_Telefonbuch " + QByteArray::number(field), "phone-book search");
}

void UnbuiltWindows::Show_Book_Details() { notBuilt("Show_Book_Details", "phone-book entry window"); }
void UnbuiltWindows::Show_frm_setup(QWidget*) { notBuilt("frm_setup", "settings dialog"); }

} // namespace pultora
