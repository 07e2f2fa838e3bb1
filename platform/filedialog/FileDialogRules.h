#pragma once
// How the common dialogs' option flags shape a dialog.
#include <QtGlobal>

namespace pultora::filedialog {

// The option flags the dialogs act on; every other flag is passed on unused.
namespace Flags {
inline constexpr qint32 OverwritePrompt = 0x2;
inline constexpr qint32 AllowMultiSelect = 0x200;
inline constexpr qint32 PathMustExist = 0x800;
inline constexpr qint32 FileMustExist = 0x1000;
}

enum class DialogMode { Open = 1, Save = 2 };

struct DialogRules {
    bool save = false;              // a save dialog, else an open dialog
    bool mustExist = false;         // only an existing file can be chosen
    bool multiSelect = false;       // several files can be chosen (open only)
    bool confirmOverwrite = false;  // asks before an existing file is chosen (save only)
};

// An open dialog accepts any typed name unless the file must exist; a save
// dialog asks before overwriting only when told to.
DialogRules RulesFor(DialogMode mode, qint32 flags);

}
