#pragma once
// The entry editor as the phone-book search opens it. The editor is a window
// above the main window; the search only asks for one entry to be shown.
#include <QtGlobal>

namespace pultora {

class EntryEditor {
public:
    virtual ~EntryEditor() = default;
    // Loads the entry with the key (a negative key: the first entry in name
    // order) into the editor and shows it; returns when it has closed.
    virtual void Show_Firma_Details(qint64 key) = 0;
};

} // namespace pultora
