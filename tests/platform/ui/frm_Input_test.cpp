/*
 * Drives the modal input dialog and the message boxes as an operator would and checks what their
 * callers get back. The calls block until the dialog is answered, so each test first queues a zero
 * timer; it fires inside the dialog's own event loop, finds the active modal widget and acts on
 * it. Tests of field rules and placement that need no answer call apply on a dialog that is never
 * opened. Texts travel in two forms, Windows-1252 bytes and Unicode text, and the tests pin down
 * which letters survive in each.
 */
#include "platform/ui/WidgetPrompter.h"
#include "platform/ui/frm_Input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace pultora;
using pultora::ui::frm_Input;

namespace {

// Runs `act` on the input dialog once it is open, then answers what Show_Input returned.
QByteArray withDialog(const InputRequest& r, std::function<void(frm_Input*)> act)
{
    // Must be queued before Show_Input, which does not return until the dialog closes. For the
    // same reason the action has to close the dialog, or the test hangs.
    QTimer::singleShot(0, [act] {
        auto* d = qobject_cast<frm_Input*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        act(d);
    });
    return ui::Show_Input(r);
}

// Types the characters as keys: press and release, with the character as the key's text.
void type(QWidget* w, const QString& text)
{
    // The key code is unknown on purpose: the field has to go by the event's text. sendEvent
    // delivers at once, so this also works on a dialog that was never shown.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// A complete request that tests alter where needed. A length of 0 sets no limit, and the position
// is left at its defaults.
InputRequest request(int maxLength = 0)
{
    InputRequest r;
    r.prompt = "Number:";
    r.title = "Dial";
    r.defaultText = "12";
    r.caption1 = "OK";
    r.caption2 = "Cancel";
    r.maxLength = maxLength;
    return r;
}

} // namespace

TEST(frm_Input, ConfirmReturnsTheFieldAndShowsTheRequest)
{
    const QByteArray got = withDialog(request(), [](frm_Input* d) {
        EXPECT_EQ(d->windowTitle(), "Dial");
        EXPECT_EQ(d->findChild<QLabel*>("LblPrompt")->text(), "Number:");
        EXPECT_EQ(d->findChild<QPushButton*>("Command1_0")->text(), "OK");
        EXPECT_EQ(d->findChild<QPushButton*>("Command1_1")->text(), "Cancel");
        auto* field = d->findChild<QLineEdit*>("inTxt");
        EXPECT_EQ(field->text(), "12");
        field->setText(QStringLiteral(u"34 Müller"));
        d->findChild<QPushButton*>("Command1_0")->click();
    });
    // The byte answer is Windows-1252, where ü is the single byte 0xFC.
    EXPECT_EQ(got, QByteArray("34 M\xFCller"));
}

// A preset text kept as typed (a hold text proposed again) shows every letter.
TEST(frm_Input, APresetTextAsTypedShowsEveryLetter)
{
    InputRequest r = request();
    // The request still carries "12" as its byte default, so this also shows that the typed form
    // wins when both are set.
    r.defaultTextTyped = QStringLiteral(u"B\u00F3l \u03B8 \u1F08");
    QString shown;
    withDialog(r, [&shown](frm_Input* d) {
        shown = d->inTxt->text();
        d->findChild<QPushButton*>("Command1_1")->click();
    });
    EXPECT_EQ(shown, QStringLiteral(u"B\u00F3l \u03B8 \u1F08")) << shown.toStdString();
}

// Typed letters that Windows-1252 has not reach a caller that takes the text
// as typed; the byte answer shows what 1252 can.
TEST(frm_Input, TheTextAnswerKeepsEveryTypedLetter)
{
    const QString typed = QString::fromUtf8("Łódź Dvořák");
    QTimer::singleShot(0, [typed] {
        auto* d = qobject_cast<frm_Input*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->inTxt->clear();
        // Goes through key events instead of setText, so the dialog's key handling is shown to let
        // these letters pass.
        type(d->inTxt, typed);
        d->Command1[0]->click();
        // Ł, ź and ř have no place in Windows-1252 and become "?", while ó and á keep their bytes
        // F3 and E1. The callback still runs inside Show_InputText here, so the dialog can be read
        // after the confirm.
        EXPECT_EQ(d->Input_Result(), QByteArray("?\xF3" "d? Dvo?\xE1k"));
    });
    EXPECT_EQ(ui::Show_InputText(request()), typed);
}

// A text the request's check refuses leaves the dialog open with it, by the
// button and by Enter; the operator mends it and confirms again.
TEST(frm_Input, ARefusedTextKeepsTheDialogOpenWithIt)
{
    const QString refused = QStringLiteral(u"12\u1F08\u03B8");
    InputRequest r = request();
    QStringList checked;
    // Records each text it is asked about, so the test can count the confirm attempts, and refuses
    // those holding U+1F08.
    r.accepts = [&checked](const QString& typed) {
        checked << typed;
        return !typed.contains(QChar(0x1F08));
    };
    const QString got = [&] {
        // Capturing by reference is fine: the timer fires while Show_InputText is running, when
        // the locals are still alive.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<frm_Input*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->inTxt->setText(refused);
            d->Command1[0]->click();
            // A second attempt by keyboard: Enter must pass through the same check as the button
            // and not close the dialog past it.
            QTest::keyClick(d->inTxt, Qt::Key_Return);
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(QApplication::activeModalWidget(), d);
            EXPECT_EQ(d->inTxt->text(), refused);
            d->inTxt->setText(QStringLiteral("123"));
            d->Command1[0]->click();
        });
        return ui::Show_InputText(r);
    }();
    EXPECT_EQ(got, QStringLiteral("123"));
    // The refused text appears twice, once for the click and once for Enter, followed by the
    // mended one.
    EXPECT_EQ(checked, (QStringList{refused, refused, QStringLiteral("123")}));
}

TEST(frm_Input, CancelCloseAndEmptyConfirmReturnEmpty)
{
    // The field starts with "12", so an empty answer proves that the default does not leak out on
    // cancel, close or Escape. Confirming a cleared field gives the same empty result, so a caller
    // cannot tell it from a cancel.
    const std::function<void(frm_Input*)> ways[] = {
        [](frm_Input* d) { d->Command1[1]->click(); },
        [](frm_Input* d) { d->close(); },
        [](frm_Input* d) { QTest::keyClick(d->inTxt, Qt::Key_Escape); },
        [](frm_Input* d) { d->inTxt->clear(); d->Command1[0]->click(); },
    };
    for (const auto& way : ways)
        EXPECT_EQ(withDialog(request(), way), QByteArray());
}

TEST(frm_Input, EnterConfirms)
{
    EXPECT_EQ(withDialog(request(), [](frm_Input* d) { QTest::keyClick(d->inTxt, Qt::Key_Return); }), "12");
}

TEST(frm_Input, UmlautsRefusedOnlyAtLength24)
{
    // 30 stands beside 24 to show that the refusal hangs on that exact limit and not on having a
    // limit at all; 0 is the unlimited case.
    for (int limit : {24, 0, 30}) {
        frm_Input d;
        auto r = request(limit);
        // An empty start leaves just the typed letters in the field for the comparison.
        r.defaultText.clear();
        d.apply(r);
        type(d.inTxt, QStringLiteral(u"aäbß"));
        EXPECT_EQ(d.inTxt->text(), limit == 24 ? QStringLiteral("ab") : QStringLiteral(u"aäbß")) << limit;
    }
}

TEST(frm_Input, LengthLimitAndPosition)
{
    frm_Input d;
    auto r = request(5);
    r.defaultText = "1234567";
    d.apply(r);
    // The limit cuts the preset text too, not just typing: seven digits come down to the first
    // five.
    EXPECT_EQ(d.inTxt->text(), "12345");
    const QPoint before = d.pos();
    d.apply(request());   // Top 0 and Left 0 leave it where it is
    EXPECT_EQ(d.pos(), before);
    r.top = 1500;
    r.left = 3000;
    d.apply(r);
    // Positions are given in units of 1440 to the inch. At 96 dots per inch that is 15 units per
    // pixel, so left 3000 and top 1500 land at 200 and 100.
    const double tpp = 1440.0 / d.logicalDpiX();
    EXPECT_EQ(d.pos(), QPoint(int(3000 / tpp), int(1500 / tpp)));
}

TEST(frm_Input, OneEdgeGivenKeepsTheDefaultOfTheOther)
{
    // Opens the dialog, notes its position while it is open and cancels. The reference to the
    // local is valid because withDialog returns after the callback has run.
    const auto shownAt = [](const InputRequest& r) {
        QPoint at;
        withDialog(r, [&at](frm_Input* d) {
            at = d->pos();
            d->Command1[1]->click();
        });
        return at;
    };
    const QPoint home = shownAt(request());
    // If the default were the corner, an edge wrongly taken as 0 would look the same as one left
    // at its default.
    ASSERT_NE(home, QPoint(0, 0));   // the default place is not the corner
    // Whole units per pixel, so that multiplying gives a position that divides back to the exact
    // pixel: at 96 dots per inch, 75 * 15 = 1125 and back to 75.
    const int tpp = 1440 / QApplication::primaryScreen()->logicalDotsPerInchX();
    InputRequest onlyTop = request();
    onlyTop.top = 75 * tpp;
    InputRequest onlyLeft = request();
    onlyLeft.left = 60 * tpp;
    EXPECT_EQ(shownAt(onlyTop), QPoint(home.x(), 75));
    EXPECT_EQ(shownAt(onlyLeft), QPoint(60, home.y()));
}

TEST(WidgetPrompter, MessageBoxAnswersTheClickedButton)
{
    ui::WidgetPrompter p;
    // Each row pairs the Qt button to press with the Msg code the caller must get. The second row
    // adds an icon flag to the button choice, which must not disturb which buttons are offered.
    const struct { int style; QMessageBox::StandardButton click; int want; } cases[] = {
        {Msg::YesNo, QMessageBox::Yes, Msg::Yes},
        {Msg::YesNo | Msg::Question, QMessageBox::No, Msg::No},
        {Msg::OkCancel, QMessageBox::Cancel, Msg::Cancel},
        {Msg::OkOnly, QMessageBox::Ok, Msg::Ok},
    };
    for (const auto& c : cases) {
        QTimer::singleShot(0, [c] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), "Pultora 2.0");
            EXPECT_EQ(box->text(), "Trace is on.\r\nChanging to off?");
            box->button(c.click)->click();
        });
        // Returns once the queued click has closed the box, so the checks inside the timer have
        // run by then.
        EXPECT_EQ(p.MsgBox("Trace is on.\r\nChanging to off?", c.style, "Pultora 2.0"), c.want);
    }
}

// A message naming what the operator typed shows it letter for letter, and a
// message given as Windows-1252 bytes reads them as such.
TEST(WidgetPrompter, MessageBoxShowsItsTextAsGiven)
{
    ui::WidgetPrompter p;
    QString shown;
    const auto readText = [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    };
    // A single-shot timer serves one box, so it is queued again before the second message.
    QTimer::singleShot(0, readText);
    p.MsgBoxText(QStringLiteral("Unable to locate dvořák@example.cz."), Msg::OkOnly, "Pultora 2.0");
    EXPECT_EQ(shown, QStringLiteral("Unable to locate dvořák@example.cz."));
    QTimer::singleShot(0, readText);
    p.MsgBox("M\xFCller", Msg::OkOnly, "Pultora 2.0");
    EXPECT_EQ(shown, QStringLiteral("Müller"));
}
