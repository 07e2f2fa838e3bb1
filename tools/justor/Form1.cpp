/*
 * Builds a fixed-size settings window and carries values between its fields and the settings
 * store. The constructor first creates and places the widgets, then Form_Load fills the style list
 * and reads the store, so the load depends on everything build() has made. Save collects three
 * fields into one store change. The key fields pass their key presses through the window's event
 * filter, which drops what is not a digit or an editing key.
 */
#include "tools/justor/Form1.h"

#include "tools/justor/KeyCodeField.h"

#include "platform/codepage/TextNumbers.h"
#include "platform/filedialog/KuvCommonDialog.h"
#include "platform/settings/SettingsKeys.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowKind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <cmath>

namespace pultora::justor {

// The position in this list is the number kept in the store, so reordering the entries would
// change the meaning of saved settings.
const char* const Form1::MenuStyles[4] = {"Office 2000", "Office 2003 - default", "Windows XP", "Windows 2000"};

namespace {

const char* const kKeyLabels[5] = {"Key code -> Service", "Key code -> Redial", "Key code -> Left",
                                   "Key code -> OK", "Key code -> Right"};
// Tops are in twips, with 360 from one field to the next. The labels have their own tops, 60 to 90
// lower, to sit level with the text in the fields.
const int kKeyRowTop[5] = {2610, 2970, 3330, 3690, 4050};
const int kLabelRowTop[5] = {2700, 3030, 3390, 3750, 4110};
// Same order as kKeyLabels: row i takes its caption from one array and its value from the other,
// so a change of order has to be made in both.
const setting::Key* const kKeyCodes[5] = {&setting::Setup::KeyService, &setting::Setup::KeyWW,
                                          &setting::Setup::KeyLeft, &setting::Setup::KeyOK,
                                          &setting::Setup::KeyRight};

// A number shown as its decimal text: whole numbers without a fraction.
QString NumberText(double v)
{
    // Below 1e15 a whole double is exact and fits qint64, so 13.0 shows as "13". Fractions, larger
    // numbers, infinity and NaN take the general format; converting the last two to an integer
    // would be undefined.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

} // namespace

Form1::Form1(SettingsStore& store, const QString& programDir,
             std::shared_ptr<filedialog::FileDialogBackend> backend, QWidget* parent)
    : QWidget(parent, ui::windowFlagsOf(ui::WindowKind::FixedDialog)),
      m_store(store), m_programDir(programDir), m_backend(std::move(backend))
{
    setObjectName(QStringLiteral("Form1"));
    build();
    Form_Load();
}

void Form1::build()
{
    const double tpp = twips::perPixelX(static_cast<const QScreen*>(nullptr));
    // The positions and sizes below are in twips, 1440 to the inch; with 15 twips to a pixel, a
    // left edge of 240 lands at pixel 16.
    auto px = [tpp](int t) { return twips::toPixels(t, tpp); };
    // Without a width the widget takes the size its content asks for, and only its position comes
    // from the design.
    auto place = [&](QWidget* w, int left, int top, int width = 0, int height = 0) {
        if (width > 0)
            w->setGeometry(px(left), px(top), px(width), px(height));
        else {
            w->adjustSize();
            w->move(px(left), px(top));
        }
    };

    m_check = new QCheckBox(QStringLiteral("Minimize busy lamp fields with main window"), this);
    m_check->setObjectName(QStringLiteral("Check_MinimizeBLf"));
    place(m_check, 240, 420, 3615, 225);
    // The caption is wider than its design box on most fonts; cutting it would hide the meaning.
    m_check->resize(std::max(m_check->width(), m_check->sizeHint().width()), std::max(m_check->height(), m_check->sizeHint().height()));

    m_label1 = new QLabel(QStringLiteral("Change menue style"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    place(m_label1, 210, 930);

    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("Combo1"));
    m_combo->setEditable(true);
    // Typed text must not become a list entry, or the indices would no longer be those of
    // MenuStyles.
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    // Stands only until lese_einstellungen shows the stored style.
    m_combo->setEditText(QStringLiteral("Combo1"));
    place(m_combo, 1770, 870, 1575, 315);

    // As with the check box: the label is wider than its design box on most
    // fonts, and the list would cover its end; the list stands right of it.
    if (m_label1->geometry().right() + px(60) > m_combo->x())
        m_combo->move(m_label1->geometry().right() + px(60), m_combo->y());

    m_label2 = new QLabel(QStringLiteral("Change used database file"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    place(m_label2, 240, 1650);

    m_text1 = new QLineEdit(QStringLiteral("Text1"), this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    place(m_text1, 210, 1920, 4335, 315);

    m_command1 = new QPushButton(QStringLiteral("..."), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    place(m_command1, 4650, 1950, 495, 315);

    for (int i = 0; i < 5; ++i) {
        m_label3[i] = new QLabel(QString::fromLatin1(kKeyLabels[i]), this);
        m_label3[i]->setObjectName(QStringLiteral("Label3_%1").arg(i));
        place(m_label3[i], 960, kLabelRowTop[i]);
        m_textKey[i] = new QLineEdit(QStringLiteral("Text2"), this);
        m_textKey[i]->setObjectName(QStringLiteral("TextKey_%1").arg(i));
        place(m_textKey[i], 240, kKeyRowTop[i], 585, 315);
        // From here on this window sees the field's events before the field does, in eventFilter.
        m_textKey[i]->installEventFilter(this);
    }

    m_command2 = new QPushButton(QStringLiteral("Save"), this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    place(m_command2, 2430, 5040, 1245, 375);
    m_command3 = new QPushButton(QStringLiteral("Close"), this);
    m_command3->setObjectName(QStringLiteral("Command3"));
    place(m_command3, 3930, 5040, 1245, 375);

    connect(m_command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(m_command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    // Close is the cancel button: Escape anywhere in the window.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &Form1::Command3_Click);

    // Position and fixed size come last; Form_Load relies on the window's width when it widens the
    // list.
    move(px(2190), px(1575));
    ui::makeFixedWindow(this, ui::WindowKind::FixedDialog, QSize(px(5355), px(5595)));
}

// The styles are appended, so a second call would list them twice; lese_einstellungen alone can be
// repeated to reload the values.
void Form1::Form_Load()
{
    m_appName = setting::AppName;
    setWindowTitle(QStringLiteral("Justor: ") + ui::screenText(m_appName));
    for (const char* style : MenuStyles)
        m_combo->addItem(QString::fromLatin1(style));
    // Wide enough to show each style whole, within the window.
    int text = 0;
    for (const char* style : MenuStyles)
        text = std::max(text, m_combo->fontMetrics().horizontalAdvance(QString::fromLatin1(style)));
    // The style adds the frame and the arrow button to the text width, and it needs to know that
    // the box is editable to do so.
    QStyleOptionComboBox option;
    option.initFrom(m_combo);
    option.editable = true;
    const int needed = m_combo->style()
                           ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text + 8, m_combo->height()), m_combo)
                           .width();
    // Never narrower than it is now, unless it would come within 4 pixels of the window's right
    // edge; that limit wins.
    m_combo->resize(std::min(std::max(m_combo->width(), needed), width() - m_combo->x() - 4), m_combo->height());
    lese_einstellungen();
}

void Form1::lese_einstellungen()
{
    // A value that the check box or the list cannot show is shown as the default.
    const int hide = ValInt(m_store.get(setting::Setup::HideBlf));
    // 0 is off, 2 is the grey middle state, and every other number shows as checked. A stored 7
    // therefore becomes 1 at the next save.
    m_check->setCheckState(hide == 0 ? Qt::Unchecked : hide == 2 ? Qt::PartiallyChecked : Qt::Checked);
    const int style = ValInt(m_store.get(setting::Setup::MenuStyle));
    // -1 is what a save stores when the text matched no style, so it comes back as an empty box.
    // Any other number outside 0 to 3, such as 9, selects entry 1.
    if (style == -1) {
        m_combo->setCurrentIndex(-1);
        m_combo->setEditText(QString());
    } else {
        m_combo->setCurrentIndex(style >= 0 && style <= 3 ? style : 1);
    }
    m_text1->setText(ui::screenText(m_store.get(setting::Setup::Database)));
    // Each stored text is read as a number and written out again, so the field shows the number
    // and not the raw text.
    for (int i = 0; i < 5; ++i)
        m_textKey[i]->setText(NumberText(Val(m_store.get(*kKeyCodes[i]))));
}

// The reverse of the mapping in lese_einstellungen; the two have to change together.
int Form1::checkValue() const
{
    switch (m_check->checkState()) {
    case Qt::Unchecked: return 0;
    case Qt::PartiallyChecked: return 2;
    default: return 1;
    }
}

int Form1::listIndex() const
{
    // The edit field may hold a typed text: the index is that of the shown text, -1 for none.
    const QString shown = m_combo->currentText();
    // The current index can lag behind typing. With entry 1 selected and "Windows 2000" typed over
    // it, the texts differ and the search below finds 3.
    if (m_combo->currentIndex() >= 0 && m_combo->itemText(m_combo->currentIndex()) == shown)
        return m_combo->currentIndex();
    return m_combo->findText(shown, Qt::MatchExactly);
}

void Form1::Speicher_einstellungen()
{
    // One change of the store: a program ended in the middle of it leaves
    // either all three old or all three new. Failures to write are not reported.
    const auto value = [](const setting::Key& k, const QByteArray& v) {
        return SettingsStore::Value{k.section, k.key, v};
    };
    // The path goes back through bytesFromScreen just as it was shown through screenText. The
    // style is saved as its index, or -1 for a text that is not in the list.
    m_store.saveAll({value(setting::Setup::Database, ui::bytesFromScreen(m_text1->text())),
                     value(setting::Setup::HideBlf, QByteArray::number(checkValue())),
                     value(setting::Setup::MenuStyle, QByteArray::number(listIndex()))});
}

void Form1::Command1_Click()
{
    // Whatever goes wrong here leaves the path as it was and shows nothing.
    try {
        filedialog::KuvCommonDialog dialog(m_backend);
        dialog.setFilter(QStringLiteral("Attendant internal (*.adb)|*.adb"));
        dialog.setDialogTitle(m_label2->text());
        // Browsing starts in the program folder, not in the folder of the path shown.
        dialog.setInitDir(m_programDir);
        dialog.sethWndOwner(qint32(winId()));
        dialog.ShowOpen();
        // An empty name counts as no choice, so the old path stays. A chosen one changes only the
        // field; the store is written on Save.
        if (!dialog.FileName().isEmpty())
            m_text1->setText(dialog.FileName());
    } catch (...) {
    }
}

// Saving leaves the window open, and closing it does not save.
void Form1::Command2_Click() { Speicher_einstellungen(); }

void Form1::Command3_Click() { close(); }

// Returning true swallows the key press before the field gets it. Other events, and keys for other
// widgets, go on to QWidget.
bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        for (QLineEdit* field : m_textKey) {
            // The cast holds because the type was checked above. An "a" has code 97, for which
            // TextKey_KeyPress answers 0, so it is dropped; "7" is let through, as are the arrows,
            // which carry no text. The paste shortcut is dropped whole, even if the clipboard
            // holds digits.
            if (watched == field && DiscardKey(*static_cast<QKeyEvent*>(event)))
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}
