/*
 * Shows one phone-book entry in a new modal frm_book. The entry is read first and copied into the
 * editor field by field, then showModal runs the editor and the object is deleted.
 */
#include "console/bookeditor/BookEditorWindow.h"

#include "console/bookeditor/frm_book.h"
#include "console/booksearch/SearchWindow.h"
#include "console/core/ConsoleCore.h"
#include "console/phonebook/DbError.h"
#include "console/phonebook/EntryReader.h"

#include <QPointer>

namespace pultora {

BookEditorWindow::BookEditorWindow(ConsoleCore& core, SearchWindow& window, ComRegistry* registry)
    : showModal([](frm_book& editor) { editor.exec(); }), m_core(core), m_window(window), m_registry(registry)
{
}

void BookEditorWindow::Show_Firma_Details(qint64 key)
{
    QPointer<frm_book> editor = new frm_book(m_core, m_registry, m_window.WorkAreaWidth(), m_window.EditorOwner());
    try {
        if (const std::optional<StoredEntry> e = ReadEntry(m_core.paths().File_Database, key)) {
            for (int i = 0; i < 10; ++i)
                editor->setField(i, e->texts[i]);
            editor->setVip(e->vip == 1);
            // The key travels in hidden field 10. When no entry was read it stays empty, and
            // Dao_Change_entry and Dao_Delete then only beep.
            editor->setField(10, QString::number(e->key));
        }
    } catch (const DbError&) {
    }
    showModal(*editor);
    // The owner may have gone while the editor was open.
    delete editor.data();
}

} // namespace pultora
