#pragma once
// The entry editor of the own phone book: one entry in eleven fields (the
// record key hidden), its VIP mark, and five picture buttons for new, save,
// delete, copying the address block and close. It remembers whether the
// operator changed the entry (Dirty) and whether it is a new one not stored
// yet (IsNew); both start false at every opening. Each write is one open,
// write and close of the phone-book file.
#include "console/phonebook/PhoneBookEntry.h"

#include <QDialog>
#include <array>
#include <memory>

class ComContainer;
class ComRegistry;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;

namespace pultora {

class ConsoleCore;

class frm_book : public QDialog {
    Q_OBJECT
public:
    // registry: where the picture buttons come from (null: no buttons).
    // workAreaWidth: in twips; a stored left edge beyond it is not used.
    frm_book(ConsoleCore& core, ComRegistry* registry, double workAreaWidth, QWidget* owner = nullptr);
    ~frm_book() override;

    void Dao_New_Entry();
    void Dao_Change_entry();
    void Dao_Delete();
    // The click of KuvButtonBook(index): 0 New, 1 Save, 2 Delete, 3 Copy, 4 Close.
    void KuvButtonBook_Click(int index);

    QLineEdit* Txt_Book(int i) const { return i >= 0 && i < 11 ? m_txt[i] : nullptr; }
    QCheckBox* VIP_check() const { return m_vip; }
    QWidget* KuvButtonBook(int i) const { return i >= 0 && i < 5 ? m_buttons[i] : nullptr; }
    bool Dirty() const { return m_dirty; }
    bool IsNew() const { return m_isNew; }
    bool isUnloaded() const { return m_unloaded; }

    // Fills the fields from a stored entry, as the loading of an entry does.
    void setField(int i, const QString& text);
    void setVip(bool ticked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void Form_Unload();
    void setNewEnabled(bool enabled);
    void clearFields();
    EntryTexts shownTexts() const;
    QString field(int i) const;
    int vipValue() const;
    void storeOnClose();
    void reportFailure(const char* text, const QByteArray& description);

    ConsoleCore& m_core;
    double m_workAreaWidth;
    std::unique_ptr<ComContainer> m_form;
    QFrame* m_frame1 = nullptr;
    QFrame* m_frame2 = nullptr;
    std::array<QLabel*, 10> m_labels{};
    std::array<QLineEdit*, 11> m_txt{};
    std::array<QWidget*, 5> m_buttons{};
    QCheckBox* m_vip = nullptr;
    bool m_dirty = false;
    bool m_isNew = false;
    bool m_unloaded = false;
};

} // namespace pultora
