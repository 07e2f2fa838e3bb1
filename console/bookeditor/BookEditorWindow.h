#pragma once
// Opens one entry of the own phone book in the entry editor frm_book, owned
// by the main window and placed within the screen's work area. A key that
// selects nothing, or a file that cannot be read, opens the editor empty.
#include "console/booksearch/EntryEditor.h"

#include <functional>

class ComRegistry;

namespace pultora {

class ConsoleCore;
class SearchWindow;
class frm_book;

class BookEditorWindow : public EntryEditor {
public:
    // registry: where the editor's picture buttons come from (may be null).
    BookEditorWindow(ConsoleCore& core, SearchWindow& window, ComRegistry* registry);

    // Shows the loaded editor modally and returns when it has closed; tests
    // drive the editor here.
    std::function<void(frm_book&)> showModal;

    void Show_Firma_Details(qint64 key) override;

private:
    ConsoleCore& m_core;
    SearchWindow& m_window;
    ComRegistry* m_registry;
};

} // namespace pultora
