// The field rules: which connection fields and which phone-book button show,
// the LDAP frame and the CSV import, the colour buttons, the key filters and
// the checks on leaving the gateway address and a function-key field, and the
// message texts' check at saving.
#include "console/setup/frm_setup.h"

#include "console/core/ConsoleCore.h"
#include "console/core/Conversions.h"
#include "console/setup/SetupWidgets.h"
#include "platform/codepage/Cp1252.h"
#include "platform/ui/ScreenText.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace pultora {

namespace {

constexpr int kBackspace = 8, kEnter = 13;

bool isDigit(int k) { return k >= '0' && k <= '9'; }

// The character code a key press delivers, as Windows-1252; -1 for a key
// that types nothing (arrows, function keys), which no filter looks at.
int keyAscii(const QKeyEvent* e)
{
    if (e->key() == Qt::Key_Backspace)
        return kBackspace;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return kEnter;
    const QString t = e->text();
    if (t.isEmpty() || !t.at(0).isPrint())
        return -1;
    const QByteArray b = ui::bytesFromScreen(t.left(1));
    return b.isEmpty() ? -1 : static_cast<unsigned char>(b[0]);
}

} // namespace

void frm_setup::Combo1_Click()
{
    const double ty = twipsPerPixelY(this);
    m_lbl_IPPhone->setVisible(false);
    const int type = m_combo1->currentIndex();
    if (type == 6) {
        m_frame2->setFixedHeight(twipsToPixels(1275, ty));
        m_frame2->setVisible(true);
        m_lbl_IPPhone->setVisible(true);
    } else if (type == 7) {
        m_frame2->setFixedHeight(twipsToPixels(3645, ty));
        m_frame2->setVisible(true);
    } else {
        m_frame2->setVisible(false);
    }
}

void frm_setup::Combo_book_Click()
{
    const int type = m_combo_book->currentIndex();
    if (type == 2) {
        m_cmdLdap->setVisible(true);
        m_cmdLdap->setText(text(3076));
    } else if (type == 3) {
        m_cmdLdap->setVisible(true);
        m_cmdLdap->setText(text(3079));
        m_frameLdap->setVisible(false);
    } else {
        m_cmdLdap->setVisible(false);
        m_frameLdap->setVisible(false);
    }
}

void frm_setup::cmdLdap_Click()
{
    if (m_cmdLdap->text() == text(3079)) {
        const QString path = m_core.Open_FileDialog(m_core.lese_Sprache(3070), "TXT (*.CSV)|*.CSV",
                                                    m_core.paths().App_Path);
        if (!path.trimmed().isEmpty() && m_parts.importCsv)
            m_parts.importCsv(path);
        return;
    }
    if (m_frameLdap->isVisible()) {
        m_frameLdap->setVisible(false);
        m_cmdLdap->setText(text(3076));
    } else {
        m_frameLdap->setVisible(true);
        m_frameLdap->raise();
        m_cmdLdap->setText(text(4012));
        m_textLdap[0]->setFocus();
    }
}

void frm_setup::cmdLdapStandard_Click()
{
    const char* defaults[6] = {"sn", "company", "telephonenumber", "mobile", "homephone", "mail"};
    for (int i = 0; i < 6; ++i)
        m_textLdap[3 + i]->setText(QString::fromLatin1(defaults[i]));
}

void frm_setup::CMD_Color_Click(int index)
{
    if (!m_parts.chooseColour)
        return;
    const qint32 chosen = m_parts.chooseColour(this, static_cast<qint32>(m_colours[index]));
    // 0 is what a cancelled colour dialog answers.
    if (chosen > 0)
        setColour(index, chosen);
}

void frm_setup::txt_IP_Drelk_LostFocus()
{
    const QByteArray t = ui::bytesFromScreen(m_txt_IP_Drelk->text()).trimmed();
    if (!t.isEmpty() && !check_IP_Adresse(t)) {
        beep();
        m_txt_IP_Drelk->selectAll();
        m_txt_IP_Drelk->setFocus();
    }
}

void frm_setup::TxtKeyCode_LostFocus(int index)
{
    QLineEdit* field = m_txtKeyCode[index];
    const double v = Val(ui::bytesFromScreen(field->text()));
    if (v > 12 || v < 2) {
        beep();
        field->selectAll();
        field->setFocus();
    }
}

bool frm_setup::keyAllowed(QObject* field, int k) const
{
    static const QByteArray umlauts("\xC4\xDC\xD6\xE4\xFC\xF6\xDF");
    for (QLineEdit* m : m_msgTxt) {
        if (field == m)
            return !umlauts.contains(static_cast<char>(k));
    }
    if (field == m_textLdap[0] || field == m_txt_IP_Drelk)
        return isDigit(k) || k == '.' || k == kBackspace;
    if (field == m_txtTln)
        return isDigit(k) || k == kBackspace || k == kEnter;
    if (field == m_txtgrp_bez)
        return false;
    return true;
}

bool frm_setup::messageTextsSendable()
{
    // The telephone system takes a message text in Windows-1252 only: a letter
    // it has not would reach the display as "?".
    for (int i = 0; i < int(m_msgTxt.size()); ++i) {
        QLineEdit* field = m_msgTxt[i];
        if (codepage::holdsAll(field->text()))
            continue;
        m_core.Tell_TextNotStored(m_core.lese_Sprache(1051) + " " + QByteArray::number(i + 1),
                                  "The telephone system takes only characters of Windows-1252 in a message text; "
                                  "no setting was saved.");
        m_tab1->setCurrentIndex(2);
        field->setFocus();
        field->selectAll();
        return false;
    }
    return true;
}

bool frm_setup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int k = keyAscii(static_cast<QKeyEvent*>(event));
        if (k >= 0 && !keyAllowed(watched, k))
            return true;
    } else if (event->type() == QEvent::FocusOut) {
        // A check that gives the focus back must not run again for the
        // focus the dialog loses when it closes or another window comes up.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason
            && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && isVisible()) {
            if (watched == m_txt_IP_Drelk)
                QMetaObject::invokeMethod(this, [this] { txt_IP_Drelk_LostFocus(); }, Qt::QueuedConnection);
            for (int i = 0; i < 13; ++i) {
                if (watched == m_txtKeyCode[i])
                    QMetaObject::invokeMethod(this, [this, i] { TxtKeyCode_LostFocus(i); }, Qt::QueuedConnection);
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace pultora
