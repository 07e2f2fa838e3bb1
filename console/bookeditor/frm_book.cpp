/*
 * Builds the phone-book entry editor, reacts to its keys and buttons, and writes the entry back to
 * the phone-book file. The constructor creates the controls and then loads place and texts; the
 * opener fills the fields afterwards through setField and setVip. The event filter sets m_dirty on
 * operator input, and KuvButtonBook_Click uses it with m_isNew to choose between inserting,
 * changing and doing nothing. Hidden field 10 carries the record key that a change or delete
 * needs. Closing passes through closeEvent, which saves the window's place once.
 */
#include "console/bookeditor/frm_book.h"

#include "console/bookeditor/BookPictures.h"
#include "console/core/ConsoleCore.h"
#include "console/core/Conversions.h"
#include "console/phonebook/DbError.h"
#include "console/phonebook/PhoneBookTable.h"
#include "controls/kuvbutton/KuvButtonEnums.h"
#include "platform/com/ComContainer.h"
#include "platform/com/ComDispatch.h"
#include "platform/com/ComEventSink.h"
#include "platform/ui/DialogFont.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowKind.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <cmath>
#include <cstdlib>

namespace pultora {
namespace {

// Place and typing limit of one field; left and top are the field's own, and its label sits
// kLabelGap higher.
struct FieldPlace {
    int label;                  // language text of the label; 0: none
    int left, top, width;       // twips inside Frame1
    int maxLength;
};

// The index is the Txt_Book number, which shownTexts, the phone filter and the address block rely
// on, so rows must not be reordered. The last row is the hidden key: it has no label and its place
// is not used.
const std::array<FieldPlace, 11> kFields = {{
    {4005, 240, 660, 2985, 50},
    {4006, 3540, 630, 3765, 50},
    {4013, 240, 1290, 2985, 50},
    {4014, 3540, 1260, 765, 50},
    {4015, 4320, 1260, 2985, 50},
    {4016, 240, 2010, 7065, 250},
    {4007, 240, 3060, 2985, 50},
    {4008, 3540, 3060, 2985, 50},
    {4009, 240, 3750, 2985, 50},
    {4010, 240, 4440, 6345, 50},
    {0, 0, 0, 0, 50},
}};

// Language texts of the captions, in the order of the button indexes.
const std::array<int, 5> kButtonTexts = {1007, 3041, 1008, 4018, 3042};

constexpr int kFieldHeight = 315;
constexpr int kLabelGap = 225;     // a label's top above its field
constexpr double kDefaultEdge = 100;

bool isPhoneField(int i) { return i >= 6 && i <= 8; }

// A key the operator types that gives a character (Enter and Backspace
// included); moving keys, Delete and Tab give none.
bool givesCharacter(const QKeyEvent& e)
{
    if (e.text().isEmpty())
        return false;
    // Qt can give Tab and Delete a control character as text, so the test for empty text alone
    // would let them through.
    switch (e.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return false;
    default:
        return true;
    }
}

// Needs a key event with text, because it reads the first character; the event filter makes sure
// of that by asking givesCharacter first.
bool passesPhoneField(const QKeyEvent& e)
{
    const QChar c = e.text().at(0);
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char('\b');
}

// Rounds to a whole number, so the stored setting has neither decimals nor an exponent.
QByteArray numberText(double v) { return QByteArray::number(qint64(std::nearbyint(v))); }

} // namespace

frm_book::frm_book(ConsoleCore& core, ComRegistry* registry, double workAreaWidth, QWidget* owner)
    : QDialog(owner, ui::windowFlagsOf(ui::WindowKind::FixedDialog)),
      m_core(core), m_workAreaWidth(workAreaWidth)
{
    setObjectName(QStringLiteral("frm_book"));
    setModal(true);
    if (registry)
        m_form = std::make_unique<ComContainer>(registry, this);
    // The controls must exist before Form_Load, which sets the texts of the labels, the buttons
    // and the check box.
    buildControls();
    Form_Load();
}

frm_book::~frm_book()
{
    // The buttons go before the container that made them.
    for (QWidget*& b : m_buttons) {
        delete b;
        b = nullptr;
    }
    m_form.reset();
}

void frm_book::buildControls()
{
    // Layout numbers are twips, 1440 to the inch. At 96 dpi a pixel is 15 twips, so the window of
    // 7710 by 5445 becomes 514 by 363 pixels.
    const double tx = twips::perPixelX(this), ty = twips::perPixelY(this);
    const auto x = [tx](double t) { return twips::toPixels(t, tx); };
    const auto y = [ty](double t) { return twips::toPixels(t, ty); };
    ui::makeFixedWindow(this, ui::WindowKind::FixedDialog, QSize(x(7710), y(5445)));
    setWindowIcon(pictures::bookWindowIcon());

    for (int i = 0; i < 5; ++i) {
        if (!m_form)
            break;
        ComError err;
        ComControlSite* site = m_form->add(QString::fromLatin1(kuvbutton::kProgId), QStringLiteral("KuvButtonBook"),
                                           i, nullptr, &err);
        // A button that cannot be made is logged and its slot stays null. The editor works on
        // without it, so code that uses m_buttons has to check for null.
        if (!site) {
            m_core.Write_ErrorLog({QByteArray::number(err.number) + ": " + err.description.toUtf8(), "frm_book",
                                   "KuvButtonBook_" + QByteArray::number(i) + " " + kuvbutton::kProgId});
            continue;
        }
        QWidget* b = site->widget();
        m_buttons[i] = b;
        dispatch::put(b, QStringLiteral("PictureSize"), int(kuvbutton::size16x16));
        dispatch::put(b, QStringLiteral("PicturePosition"), int(kuvbutton::gbLEFT));
        dispatch::put(b, QStringLiteral("Picture"), pictures::bookButtonPicture(i));
        dispatch::put(b, QStringLiteral("PictureWidth"), 16);
        dispatch::put(b, QStringLiteral("PictureHeight"), 16);
        dispatch::put(b, QStringLiteral("ShowBorderOnFocus"), false);
        dispatch::put(b, QStringLiteral("ShowFocusRect"), false);
        dispatch::put(b, QStringLiteral("BorderEdged"), false);
        b->setGeometry(x(30 + 1530 * i), y(30), x(1515), y(315));
        b->show();
        // The index is captured by value because the sink outlives this loop; the dialog is the
        // sink's parent.
        new ComEventSink(b, {QStringLiteral("Click")}, [this, i](const ComEvent&) { KuvButtonBook_Click(i); }, this);
    }

    m_frame1 = new QFrame(this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setFrameShape(QFrame::StyledPanel);
    m_frame1->setGeometry(x(30), y(360), x(7635), y(5025));
    m_frame2 = new QFrame(m_frame1);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    m_frame2->setFrameShape(QFrame::HLine);
    m_frame2->setFrameShadow(QFrame::Sunken);
    m_frame2->setGeometry(x(120), y(2550), x(7275), qMax(2, y(30)));

    for (int i = 0; i < 11; ++i) {
        const FieldPlace& p = kFields[i];
        auto* t = new QLineEdit(m_frame1);
        t->setObjectName(QStringLiteral("Txt_Book_%1").arg(i));
        t->setMaxLength(p.maxLength);
        t->installEventFilter(this);
        // The limit is for typing: a text loaded longer stays whole, and only
        // what the operator removes of it lowers the bound again.
        connect(t, &QLineEdit::textChanged, this, [t, limit = p.maxLength](const QString& now) {
            // With a limit of 50, a loaded text of 60 characters holds the bound at 60; cutting it
            // to 55 lowers the bound to 55, and cutting it to 45 brings it back to 50.
            t->setMaxLength(qMax(limit, int(now.size())));
        });
        m_txt[i] = t;
        if (i == 10) {
            // The record key: kept, never shown or typed.
            t->hide();
            t->setEnabled(false);
            continue;
        }
        t->setGeometry(x(p.left), y(p.top), x(p.width), y(kFieldHeight));
        auto* l = new QLabel(m_frame1);
        l->setObjectName(QStringLiteral("Lbl_book_%1").arg(i));
        l->move(x(p.left), y(p.top - kLabelGap));
        m_labels[i] = l;
    }
    m_vip = new QCheckBox(m_frame1);
    m_vip->setObjectName(QStringLiteral("VIP_check"));
    // At 96 dpi 195 twips are only 13 pixels, so the box takes the height its style asks for when
    // that is more.
    m_vip->setGeometry(x(3570), y(3780), x(3135), qMax(y(195), m_vip->sizeHint().height()));
    m_vip->installEventFilter(this);

    QWidget* previous = nullptr;
    // Links each control to the one before it and passes over null buttons, so the tab order has
    // no gap: ten fields, the buttons, then the VIP box.
    const auto chain = [&previous](QWidget* w) {
        if (!w)
            return;
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    };
    for (int i = 0; i < 10; ++i)
        chain(m_txt[i]);
    for (QWidget* b : m_buttons)
        chain(b);
    chain(m_vip);
}

void frm_book::Form_Load()
{
    const double tx = twips::perPixelX(this), ty = twips::perPixelY(this);
    double left = Val(m_core.GetSetting(setting::Book::Left));
    const double top = Val(m_core.GetSetting(setting::Book::Top));
    // A left edge beyond the work area, for instance one saved on a wider screen, would open the
    // window out of sight; it falls back to 100 twips. An edge equal to the width is still taken.
    if (left > m_workAreaWidth)
        left = kDefaultEdge;
    move(twips::toPixels(left, tx), twips::toPixels(top, ty));

    setWindowTitle(ui::screenText(m_core.lese_Sprache(3075)));
    const auto x = [tx](double t) { return twips::toPixels(t, tx); };
    for (int i = 0; i < 10; ++i) {
        m_labels[i]->setText(ui::screenText(m_core.lese_Sprache(kFields[i].label)));
        m_labels[i]->adjustSize();
        // Up to the next field of its row (rows differ by a few twips).
        double next = 0;
        // Finds the nearest field to the right in the same row. For field 0 (top 660, left 240)
        // that is field 1 (top 630, left 3540), so at 15 twips per pixel its label gets 236 - 16 -
        // 3 = 217 pixels.
        for (int j = 0; j < 10; ++j)
            if (std::abs(kFields[j].top - kFields[i].top) <= 60 && kFields[j].left > kFields[i].left &&
                (next == 0 || kFields[j].left < next))
                next = kFields[j].left;
        // The last field of a row finds no neighbour, and its label keeps its natural size.
        if (next > 0)
            ui::fitLabel(m_labels[i], x(next) - x(kFields[i].left) - 3);
    }
    for (int i = 0; i < 5; ++i)
        if (m_buttons[i])
            dispatch::put(m_buttons[i], QStringLiteral("Caption"), ui::screenText(m_core.lese_Sprache(kButtonTexts[i])));
    m_vip->setText(ui::screenText(m_core.lese_Sprache(92050)));
    m_dirty = false;
    m_isNew = false;
}

void frm_book::Form_Unload()
{
    // A window can receive more than one close event; only the first one saves the place.
    if (m_unloaded)
        return;
    m_unloaded = true;
    const double tx = twips::perPixelX(this), ty = twips::perPixelY(this);
    // x() and y() give the corner of the window frame, the same point that move() sets in
    // Form_Load, so the window does not creep by the frame's size from one opening to the next.
    m_core.SaveSetting(setting::Book::Left, numberText(x() * tx));
    m_core.SaveSetting(setting::Book::Top, numberText(y() * ty));
}

void frm_book::closeEvent(QCloseEvent* event)
{
    // The close box asks nothing and stores nothing.
    Form_Unload();
    QDialog::closeEvent(event);
}

void frm_book::keyPressEvent(QKeyEvent* event)
{
    // The editor has no cancel button: Escape does not close it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Sets m_dirty from the operator's own input rather than from change signals, so filling the
// editor through setField and setVip does not count as a change.
bool frm_book::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_vip) {
        if (event->type() == QEvent::MouseButtonRelease)
            m_dirty = true;
        else if (event->type() == QEvent::KeyPress && givesCharacter(*static_cast<QKeyEvent*>(event)))
            m_dirty = true;
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    for (int i = 0; i < 10; ++i) {
        if (watched != m_txt[i])
            continue;
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (!givesCharacter(key))
            break;
        m_dirty = true;
        // Returning true keeps the key from the field: digits, the full stop and Backspace pass,
        // while '+', '-', a blank and Enter do not.
        if (isPhoneField(i) && !passesPhoneField(key))
            return true;
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// The fields keep the entry's texts as Unicode: a name that Windows-1252
// cannot write is stored back as it was read.
QString frm_book::field(int i) const { return m_txt[i]->text(); }

void frm_book::setField(int i, const QString& text)
{
    // Txt_Book gives null for an index outside 0 to 10, and such a call is ignored. Index 10 is
    // allowed, as the key is loaded this way too.
    QLineEdit* t = Txt_Book(i);
    if (!t)
        return;
    // The field would cut the text at its typing limit.
    if (text.size() > t->maxLength())
        t->setMaxLength(int(text.size()));
    t->setText(text);
}

void frm_book::setVip(bool ticked) { m_vip->setChecked(ticked); }

int frm_book::vipValue() const { return m_vip->isChecked() ? 1 : 0; }

// Collects the ten visible fields only; the key in field 10 is handed to ChangeEntry separately.
EntryTexts frm_book::shownTexts() const
{
    EntryTexts texts;
    for (int i = 0; i < 10; ++i)
        texts[i] = field(i);
    return texts;
}

// Empties the hidden key as well, so that no later change or delete can reach the record shown
// before. The VIP box is left as it is.
void frm_book::clearFields()
{
    for (QLineEdit* t : m_txt)
        t->clear();
}

void frm_book::setNewEnabled(bool enabled)
{
    if (m_buttons[0])
        dispatch::put(m_buttons[0], QStringLiteral("Enabled"), enabled);
}

void frm_book::reportFailure(const char* text, const QByteArray& description)
{
    m_core.prompter().MsgBox(QByteArray(text) + "\r\n" + description, Msg::OkOnly, m_core.App_Title());
}

// Inserts the shown texts as a new record without looking at field 10. A database error ends in a
// message box and is not passed on to the caller.
void frm_book::Dao_New_Entry()
{
    try {
        InsertEntry(m_core.paths().File_Database, shownTexts(), vipValue());
    } catch (const DbError& e) {
        reportFailure("Error: New Entry Database", e.description());
    }
}

void frm_book::Dao_Change_entry()
{
    const QString key = field(10);
    // No key means no stored record behind the fields, as when the editor was opened empty or
    // cleared; there is nothing to change.
    if (key.trimmed().isEmpty()) {
        m_core.prompter().Beep();
        return;
    }
    try {
        ChangeEntry(m_core.paths().File_Database, key, shownTexts(), vipValue());
    } catch (const DbError& e) {
        reportFailure("Error: Edit Database", e.description());
    }
}

void frm_book::Dao_Delete()
{
    const QString key = field(10);
    if (key.trimmed().isEmpty()) {
        m_core.prompter().Beep();
        return;
    }
    try {
        DeleteEntry(m_core.paths().File_Database, key);
    } catch (const DbError& e) {
        reportFailure("Error: Delete Entry in Database", e.description());
        // Leaves before the fields are cleared: they are emptied only when the record has really
        // been deleted.
        return;
    }
    clearFields();
    m_vip->setChecked(false);
}

// Called when the operator agrees to store on closing; m_isNew decides whether the fields become a
// new record or change the one named by the key.
void frm_book::storeOnClose()
{
    if (m_isNew)
        Dao_New_Entry();
    else
        Dao_Change_entry();
}

void frm_book::KuvButtonBook_Click(int index)
{
    switch (index) {
    case 0:
        // From here until the next save the fields belong to a new record, and the New button
        // stays disabled for that time.
        m_isNew = true;
        setNewEnabled(false);
        clearFields();
        m_txt[0]->setFocus();
        break;
    case 1:
        // After New, a save inserts even if nothing was typed. Clearing m_isNew afterwards keeps a
        // second press from inserting the same entry again.
        if (m_isNew) {
            Dao_New_Entry();
            m_isNew = false;
            setNewEnabled(true);
            m_dirty = false;
        } else if (m_dirty) {
            Dao_Change_entry();
            m_dirty = false;
        } else {
            m_dirty = false;
            setNewEnabled(true);
        }
        break;
    case 2:
        // Anything but Yes leaves both the record and the editor as they are.
        if (m_core.prompter().MsgBox(m_core.lese_Sprache(1015), Msg::YesNo, m_core.App_Title()) == Msg::Yes) {
            Dao_Delete();
            close();
        }
        break;
    case 3: {
        const QString crlf = QStringLiteral("\r\n");
        // With a, b, c, d and e in fields 0 to 4, the block has the lines b, a, c and "d e", each
        // ended by CR LF.
        const QString block = field(1) + crlf + field(0) + crlf + field(2) + crlf + field(3) + u' ' + field(4) + crlf;
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(block);
        break;
    }
    case 4:
        // The question comes only when something was changed. No closes without storing, and an
        // unchanged entry closes at once.
        if (m_dirty && m_core.prompter().MsgBox(m_core.lese_Sprache(3043), Msg::YesNo, m_core.App_Title()) == Msg::Yes)
            storeOnClose();
        close();
        break;
    default:
        break;
    }
}

} // namespace pultora
