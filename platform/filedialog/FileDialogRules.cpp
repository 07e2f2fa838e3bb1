/*
 * Reads only the flags that belong to the mode: 0x200 gives an open dialog multiSelect and
 * mustExist, but leaves a save dialog's rules unchanged.
 */
#include "platform/filedialog/FileDialogRules.h"

namespace pultora::filedialog {

DialogRules RulesFor(DialogMode mode, qint32 flags)
{
    DialogRules r;
    r.save = mode == DialogMode::Save;
    if (r.save) {
        r.confirmOverwrite = (flags & Flags::OverwritePrompt) != 0;
    } else {
        r.multiSelect = (flags & Flags::AllowMultiSelect) != 0;
        // A multiple selection names files that are there.
        r.mustExist = r.multiSelect || (flags & Flags::FileMustExist) != 0;
    }
    return r;
}

}
