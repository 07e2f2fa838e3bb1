/*
 * Measures the captions of a window's visible widgets and collects each one that does not fit.
 * misfits() walks the widget tree and picks one check by the widget's class; the checks compare
 * font metrics with widget geometry and append to one shared list through add(). describe() turns
 * that list into text that is empty when everything fits, so a test can compare it with "".
 * Geometry is read as it stands at the call, so the window has to be shown and laid out before.
 */
#include "tests/layout/CaptionCheck.h"

#include "controls/kuvbutton/CaptionText.h"
#include "controls/kuvbutton/KuvButtonLayout.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QRegularExpression>

namespace layoutcheck {
namespace {

// A widget without an object name is reported by its class name: "frm_book.QLabel" instead of
// "frm_book.lblName".
QString nameOf(const QWidget* w)
{
    QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    return w->window()->objectName() + QLatin1Char('.') + name;
}

// A caption as drawn: without access-key marks.
QString shown(QString text)
{
    // The doubled mark is parked as character 1 first, or removing the single marks would take it
    // too: "Save && &Exit" becomes "Save & Exit".
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(1), QLatin1Char('&'));
    return text;
}

int widest(const QFontMetrics& fm, const QString& text)
{
    int w = 0;
    // "\r\n" stands first in the pattern so that it counts as one line break, not two.
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
        w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

// The split keeps empty parts: an empty text counts as one line, and "a\n" as two.
int lineCount(const QString& text) { return int(text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))).size()); }

void add(QList<Misfit>& out, const QWidget* w, const QString& text, const QString& why)
{
    out.append({nameOf(w), text, why});
}

// Visible siblings of a widget that its rectangle must not reach into.
QList<QWidget*> siblings(const QWidget* w)
{
    QList<QWidget*> out;
    if (!w->parentWidget())
        return out;
    for (QObject* o : w->parentWidget()->children()) {
        auto* s = qobject_cast<QWidget*>(o);
        // Child windows lie elsewhere on the screen and empty rectangles cover nothing, so neither
        // can be run into. Visibility is asked relative to the parent, so it does not depend on
        // the parent being shown itself.
        if (s && s != w && !s->isWindow() && s->isVisibleTo(w->parentWidget()) && s->width() > 0 && s->height() > 0)
            out.append(s);
    }
    return out;
}

void checkLabel(QList<Misfit>& out, QLabel* l)
{
    // Rich text would be measured with its tags, and a label with a picture shows no text.
    if (l->text().isEmpty() || l->textFormat() == Qt::RichText || !l->pixmap().isNull())
        return;
    const QString text = shown(l->text());
    const QFontMetrics fm(l->font());
    const QRect inside = l->contentsRect();
    if (l->wordWrap()) {
        // Wrapping turns excess width into excess height, so the height is the only thing compared
        // here.
        if (l->heightForWidth(inside.width()) > l->height())
            add(out, l, text, QStringLiteral("wraps to %1 px in %2 px").arg(l->heightForWidth(inside.width())).arg(l->height()));
        return;
    }
    const int need = widest(fm, text);
    const int lines = lineCount(text);
    if (need > inside.width())
        add(out, l, text, QStringLiteral("needs %1 px, has %2").arg(need).arg(inside.width()));
    // Two pixels of height are tolerated: two lines of 15 px need 30 and pass in 28, but not in
    // 27.
    if (lines * fm.height() > inside.height() + 2)
        add(out, l, text, QStringLiteral("needs %1 px high, has %2").arg(lines * fm.height()).arg(inside.height()));
    // Where the text runs, left aligned: no neighbour there.
    if (l->alignment() & Qt::AlignLeft || !(l->alignment() & (Qt::AlignRight | Qt::AlignHCenter))) {
        // In the parent's coordinates, like the geometry of the siblings. The width is what the
        // text needs, not what the label has: 80 px of text in a label at x 10 covers 10 to 89,
        // even when the label is 60 px wide.
        const QRect textRect(l->geometry().left() + inside.left(), l->geometry().top() + inside.top(),
                             need, std::min(inside.height(), lines * fm.height()));
        for (QWidget* s : siblings(l)) {
            if (qobject_cast<QGroupBox*>(s) && s->geometry().contains(l->geometry()))
                continue; // a frame drawn around it, not a control
            // A sibling that encloses the whole text is a background to it. One with exactly the
            // label's rectangle is not excused and goes on to the intersection test.
            if (s->geometry().contains(textRect) && s->geometry() != l->geometry())
                continue;
            if (s->geometry().intersects(textRect))
                add(out, l, text, QStringLiteral("runs into %1").arg(nameOf(s)));
        }
    }
}

void checkButton(QList<Misfit>& out, QAbstractButton* b)
{
    if (b->text().isEmpty())
        return;
    const QString text = shown(b->text());
    const QFontMetrics fm(b->font());
    QStyleOptionButton opt;
    // The style computes the content rectangle from this option, so it needs the button's
    // rectangle, state and font before subElementRect() is asked.
    opt.initFrom(b);
    opt.text = b->text();
    // Check boxes and radio buttons lose room to their indicator; every other button is measured
    // as a push button.
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(b))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(b))
        contents = QStyle::SE_RadioButtonContents;
    QRect room = b->style()->subElementRect(contents, &opt, b);
    int need = widest(fm, text);
    // The icon and a gap of 4 px stand beside the text: 50 px of text with a 16 px icon need 70.
    if (!b->icon().isNull())
        need += b->iconSize().width() + 4;
    if (contents == QStyle::SE_PushButtonContents)
        room.adjust(2, 0, -2, 0); // the frame's bevel is no place for text
    if (need > room.width())
        add(out, b, text, QStringLiteral("needs %1 px, has %2").arg(need).arg(room.width()));
    // Height is compared with the whole button, not with the content rectangle, and with the same
    // tolerance of 2 px as for labels.
    if (lineCount(text) * fm.height() > b->height() + 2)
        add(out, b, text, QStringLiteral("needs %1 px high, has %2").arg(lineCount(text) * fm.height()).arg(b->height()));
}

void checkGroupBox(QList<Misfit>& out, QGroupBox* g)
{
    if (g->title().isEmpty())
        return;
    const QString text = shown(g->title());
    // 12 px are added for the frame beside the title, so a title of 100 px needs a box of 112.
    const int need = QFontMetrics(g->font()).horizontalAdvance(text) + 12;
    if (need > g->width())
        add(out, g, text, QStringLiteral("title needs %1 px, has %2").arg(need).arg(g->width()));
}

void checkTabs(QList<Misfit>& out, QTabBar* t)
{
    const QFontMetrics fm(t->font());
    // The space the style puts beside a tab's text; a tab needs it on top of the text's own width.
    const int pad = t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
    int right = 0;
    for (int i = 0; i < t->count(); ++i) {
        const QString text = shown(t->tabText(i));
        const int need = fm.horizontalAdvance(text) + pad;
        if (need > t->tabRect(i).width())
            add(out, t, text, QStringLiteral("tab needs %1 px, has %2").arg(need).arg(t->tabRect(i).width()));
        right = std::max(right, t->tabRect(i).right());
    }
    // right is the last pixel a tab covers, counted from 0: 199 fits a bar of 200 px, while a bar
    // of 199 is reported with tabs that reach to 200.
    if (right >= t->width())
        add(out, t, QString(), QStringLiteral("tabs reach to %1 px, the bar is %2").arg(right + 1).arg(t->width()));
}

// The picture button (KuvButtonControl): its caption rectangle, where the
// control itself places it, inside the control.
void checkPictureButton(QList<Misfit>& out, QWidget* b)
{
    // The control's values are read as properties by name, so this check needs no header of the
    // control's class.
    const QString caption = b->property("Caption").toString();
    if (caption.isEmpty())
        return;
    const QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    const kuvbutton::CaptionText text(caption, b->font(), device);
    kuvbutton::LayoutInput in;
    in.width = b->width();
    in.height = b->height();
    in.hasPicture = !b->property("Picture").value<QPixmap>().isNull();
    in.pictureWidth = b->property("PictureWidth").toInt();
    in.pictureHeight = b->property("PictureHeight").toInt();
    in.hasCaption = true;
    in.position = b->property("PicturePosition").toInt();
    // calcLayout() asks back for the size of the text through the lambda, which measures it at the
    // width of the rectangle it is handed.
    const kuvbutton::Layout l =
        kuvbutton::calcLayout(in, [&text](const kuvbutton::Rect& r) { return text.measure(r.width()); });
    // One pixel too far is tolerated at the right and the bottom, none at the top: with
    // client.right 60, a caption ending at 61 passes and one at 62 is reported.
    if (l.caption.right > l.client.right + 1 || l.caption.top < 0 || l.caption.bottom > l.client.bottom + 1)
        add(out, b, text.plainText(),
            QStringLiteral("caption %1,%2-%3,%4 outside %5 x %6 (%7 lines)")
                .arg(l.caption.left).arg(l.caption.top).arg(l.caption.right).arg(l.caption.bottom)
                .arg(b->width()).arg(b->height()).arg(text.lines(l.caption.width() + 2).size()));
}

// The styled button (KnopraButton): one line at 4 pixels from the side it is
// aligned to, after its image when the image stands left of the text.
void checkStyledButton(QList<Misfit>& out, QWidget* b)
{
    const QString caption = b->property("Caption").toString();
    if (caption.trimmed().isEmpty())
        return;
    const QFontMetrics fm(b->font());
    // 4 px on either side: a caption of 60 px needs 68, and 88 with an image 16 px wide.
    int need = fm.horizontalAdvance(caption) + 8;
    const QPixmap image = b->property("Image").value<QPixmap>();
    // The size is taken in device independent pixels, the unit of the widget's width: 32 image
    // pixels at a ratio of 2 count as 16.
    if (!image.isNull())
        need += int(image.deviceIndependentSize().width()) + 4;
    if (need > b->width())
        add(out, b, caption, QStringLiteral("needs %1 px, has %2").arg(need).arg(b->width()));
    if (fm.height() > b->height())
        add(out, b, caption, QStringLiteral("needs %1 px high, has %2").arg(fm.height()).arg(b->height()));
}

} // namespace

QList<Misfit> misfits(QWidget* window)
{
    QList<Misfit> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Widgets of child windows are left out, and so are those on hidden pages: a window with
        // tabs has to be checked once for each page.
        if (w->window() != window || !w->isVisibleTo(window))
            continue;
        const QByteArray cls = w->metaObject()->className();
        // The two custom buttons are told apart by class name before the casts, so that they get
        // their own checks whatever they derive from. contains() also matches a name with a
        // namespace in front.
        if (cls.contains("KuvButton"))
            checkPictureButton(out, w);
        else if (cls.contains("KnopraButton"))
            checkStyledButton(out, w);
        else if (auto* l = qobject_cast<QLabel*>(w))
            checkLabel(out, l);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            checkButton(out, b);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            checkGroupBox(out, g);
        else if (auto* t = qobject_cast<QTabBar*>(w))
            checkTabs(out, t);
    }
    return out;
}

QString describe(const QList<Misfit>& list)
{
    QString s;
    // One line for each misfit, such as: frm_book.lblName "Name": needs 80 px, has 60. The texts
    // go into a single arg() call, so a "%1" inside a caption is not taken for a placeholder.
    for (const Misfit& m : list)
        s += QStringLiteral("%1 \"%2\": %3\n").arg(m.control, m.text, m.why);
    return s;
}

} // namespace layoutcheck
