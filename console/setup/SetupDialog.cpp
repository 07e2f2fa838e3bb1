#include "console/setup/SetupDialog.h"

#include "console/core/ConsoleCore.h"
#include "console/core/KuvSoft.h"
#include "console/setup/SoundDeviceLists.h"
#include "console/setup/frm_setup.h"

#include <QPointer>

namespace pultora {

SetupDialog::SetupDialog(ConsoleCore& core, SetupParts parts) : m_core(core), m_parts(std::move(parts))
{
    if (!m_parts.chooseColour) {
        m_parts.chooseColour = [&core](QWidget* owner, qint32 colour) {
            return core.kuvSoft().SHOW_COLOR(owner ? static_cast<quintptr>(owner->winId()) : 0, colour);
        };
    }
    if (!m_parts.soundDevices)
        m_parts.soundDevices = [&core] { return SoundDevicesOf(core.kuvSoft()); };
}

void SetupDialog::Show_frm_setup(QWidget* owner)
{
    // The console's own events go on while the dialog is open, and one of
    // them may close the owner: the dialog is not kept past its loop.
    QPointer<frm_setup> dialog = new frm_setup(m_core, m_parts, owner);
    dialog->exec();
    delete dialog.data();
}

} // namespace pultora
