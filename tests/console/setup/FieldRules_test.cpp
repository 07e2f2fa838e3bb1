// The field rules: connection and phone-book choices, the LDAP frame and the
// CSV import, colours, key filters and the checks on leaving a field.
#include "SetupRig.h"
#include "console/setup/StoredForms.h"
#include "console/window/Geometry.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace pultora;
using namespace pultora::testing;

namespace {

// Settings must be written before start() and the dialog opened after it, so that the dialog shows
// the stored values. As a member of the derived struct, the dialog is destroyed before the
// SetupRig beneath it.
struct RulesRig : SetupRig {
    std::unique_ptr<frm_setup> d;
    explicit RulesRig(const QByteArray& settings = QByteArray())
    {
        if (!settings.isEmpty())
            writeSettings(settings);
        start();
        d = open();
    }
    template <typename W> W* get(const char* name) const { return child<W>(d.get(), name); }
};

// Types text key by key as a keyboard does, letters outside ASCII included.
void type(QWidget* field, const QString& text)
{
    for (const QChar ch : text) {
        // The character travels only in the event's text, as the key code is unknown; a filter
        // that looked at key codes would not see it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field, &press);
    }
}

} // namespace

// Type 6 shows the frame with the label at 1275 / 15 = 85 pixels, type 7 hides the label and grows
// the frame to 3645 / 15 = 243, and type 3 hides the frame altogether.
TEST(FieldRules, TheConnectionTypeShowsItsFields)
{
    RulesRig rig("[Setup]\r\nUsedPort=6\r\n");
    auto* frame = rig.get<QGroupBox>("Frame2");
    auto* label = rig.get<QLabel>("lbl_IPPhone");
    // isHidden reads the widget's own state, so it also works while the dialog is not on the
    // screen, where isVisible would be false throughout.
    EXPECT_FALSE(frame->isHidden());
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(frame->height(), twipsToPixels(1275, 15));
    rig.get<QComboBox>("Combo1")->setCurrentIndex(7);
    // Called by hand, so the test does not depend on whether an index set in code triggers the
    // handler.
    rig.d->Combo1_Click();
    EXPECT_TRUE(label->isHidden());
    EXPECT_EQ(frame->height(), twipsToPixels(3645, 15));
    rig.get<QComboBox>("Combo1")->setCurrentIndex(3);
    rig.d->Combo1_Click();
    EXPECT_TRUE(frame->isHidden());
}

TEST(FieldRules, ThePhoneBookTypeShowsItsButtonAndTheLdapFrame)
{
    RulesRig rig("[Sonstiges]\r\nUsedPhoneBook=2\r\n");
    auto* button = rig.get<QPushButton>("cmdLdap");
    auto* frame = rig.get<QFrame>("FrameLdap");
    auto* book = rig.get<QComboBox>("Combo_book");
    EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(button->text(), "LDAP settings");
    EXPECT_TRUE(frame->isHidden());
    rig.d->cmdLdap_Click();
    EXPECT_FALSE(frame->isHidden());
    EXPECT_EQ(button->text(), "Hide LDAP settings");

    // Switching to another book while the LDAP frame is open must close it, and coming back must
    // not reopen it: the button then offers "LDAP settings" again.
    book->setCurrentIndex(0);
    rig.d->Combo_book_Click();
    EXPECT_TRUE(button->isHidden());
    EXPECT_TRUE(frame->isHidden());
    book->setCurrentIndex(2);
    rig.d->Combo_book_Click();
    EXPECT_EQ(button->text(), "LDAP settings");
    EXPECT_TRUE(frame->isHidden());
}

TEST(FieldRules, TheImportButtonAsksForACsvFileAndImportsOnlyAChosenOne)
{
    RulesRig rig;
    // Without stored settings the same button imports, so cmdLdap_Click has to follow the chosen
    // book type.
    EXPECT_EQ(rig.get<QPushButton>("cmdLdap")->text(), "Import");
    rig.d->cmdLdap_Click();   // cancelled
    EXPECT_TRUE(rig.imported.isEmpty());
    ASSERT_EQ(rig.prompter->prompts.size(), 1);
    EXPECT_EQ(rig.prompter->prompts[0].text, "Phone book");
    // For a file prompt the recorded caption holds the file filter.
    EXPECT_EQ(rig.prompter->prompts[0].caption, "TXT (*.CSV)|*.CSV");
    rig.prompter->answerFile("/data/book.csv");
    rig.d->cmdLdap_Click();
    EXPECT_EQ(rig.imported, QList<QString>{"/data/book.csv"});
}

TEST(FieldRules, TheLdapDefaultsLeaveServerPortBaseAndFirstNameAlone)
{
    RulesRig rig("[Ldap]\r\nIpAdresse=10.0.0.9\r\nIPort=636\r\nSuchbasis=o=x\r\nName=surname\r\nEmail=x\r\n"
                 "Givenname=gn\r\n");
    rig.d->cmdLdapStandard_Click();
    // Positions 0, 1, 2 and 9 keep what was stored. Positions 3 and 8 held other values, "surname"
    // and "x", and are overwritten with "sn" and "mail".
    const char* expected[10] = {"10.0.0.9", "636", "o=x", "sn", "company", "telephonenumber",
                                "mobile", "homephone", "mail", "gn"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(rig.get<QLineEdit>(qPrintable(QStringLiteral("TextLdap_%1").arg(i)))->text(), expected[i]) << i;
}

TEST(FieldRules, ACancelledColourDialogKeepsTheColour)
{
    RulesRig rig;
    // The first answer, 0, is the cancelled dialog: colour 2 keeps the value it had without a
    // stored setting. The second answer is taken.
    rig.colourAnswers = {0, 0x00FF00};
    rig.d->CMD_Color_Click(2);
    EXPECT_EQ(rig.d->colour(2), 8454143);
    rig.d->CMD_Color_Click(2);
    EXPECT_EQ(rig.d->colour(2), 0x00FF00);
}

TEST(FieldRules, KeyFiltersDiscardWhatAFieldMayNotHold)
{
    struct Case { const char* field; QString typed; QString kept; };
    // The gateway field drops letters and the minus, TextLdap_0 drops the letter, TextLdap_1 takes
    // letters and digits alike, and the message text loses its umlauts and the sharp s but keeps
    // its blanks.
    const Case cases[] = {
        {"txt_IP_Drelk", "1a9.2-", "19.2"},
        {"TextLdap_0", "10.x0", "10.0"},
        {"TextLdap_1", "ab1", "ab1"},
        {"MsgTxt_0", QString::fromUtf8("Gr\u00fc\u00dfe \u00c4rger ok"), QString::fromUtf8("Gre rger ok")},
    };
    RulesRig rig;
    for (const Case& c : cases) {
        auto* field = rig.get<QLineEdit>(c.field);
        field->clear();
        type(field, c.typed);
        EXPECT_EQ(field->text(), c.kept) << c.field;
    }
    // Backspace is neither a digit nor a dot, yet the filter must let it through: "19.2" becomes
    // "19.".
    auto* ip = rig.get<QLineEdit>("txt_IP_Drelk");
    QTest::keyClick(ip, Qt::Key_Backspace);
    EXPECT_EQ(ip->text(), "19.");
}

TEST(FieldRules, LeavingAFunctionKeyFieldTakesOnlyTwoToTwelve)
{
    struct Case { const char* text; bool refused; };
    // A leading number is enough: "05" counts as 5 and "7z" as 7. Text without a number is refused
    // like one out of range.
    const Case cases[] = {{"1", true},  {"13", true}, {"", true},  {"x", true},
                          {"2", false}, {"12", false}, {"05", false}, {"7z", false}};
    RulesRig rig;
    auto* field = rig.get<QLineEdit>("TxtKeyCode_3");
    for (const Case& c : cases) {
        // The prompter counts beeps over the whole test, so only the difference tells about this
        // case.
        const int before = rig.prompter->beeps();
        field->setText(c.text);
        field->deselect();
        rig.d->TxtKeyCode_LostFocus(3);
        EXPECT_EQ(rig.prompter->beeps() - before, c.refused ? 1 : 0) << c.text;
        // A refused entry is left selected, ready to be typed over. An empty field has nothing to
        // select, hence the second condition.
        EXPECT_EQ(field->hasSelectedText(), c.refused && !field->text().isEmpty()) << c.text;
    }
}

TEST(FieldRules, LeavingTheGatewayAddressChecksIt)
{
    struct Case { const char* text; bool refused; };
    // Empty or blank means no address and passes; a part above 255 or a missing fourth part is
    // refused.
    const Case cases[] = {{"192.168.1.256", true}, {"10.0.0", true}, {"", false}, {"  ", false},
                          {"10.0.0.1", false}};
    RulesRig rig;
    auto* field = rig.get<QLineEdit>("txt_IP_Drelk");
    for (const Case& c : cases) {
        const int before = rig.prompter->beeps();
        field->setText(c.text);
        rig.d->txt_IP_Drelk_LostFocus();
        EXPECT_EQ(rig.prompter->beeps() - before, c.refused ? 1 : 0) << c.text;
    }
}

TEST(FieldRules, StoredNumbersReadAsPositionsAndColours)
{
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4. The limit is exclusive, so 7 is
    // the last position of 8. Out of range gives no value at all, while "abc" gives position 0.
    EXPECT_EQ(stored::listPosition("2.5", 8), 2);
    EXPECT_EQ(stored::listPosition("3.5", 8), 4);
    EXPECT_EQ(stored::listPosition(" 7", 8), 7);
    EXPECT_FALSE(stored::listPosition("8", 8));
    EXPECT_FALSE(stored::listPosition("-1", 8));
    EXPECT_EQ(stored::listPosition("abc", 8), 0);
    // Close to the lower end of 32 bits and kept, negative as it is; the next number is beyond 32
    // bits and gives no colour.
    EXPECT_EQ(stored::colour("-2147483633"), -2147483633LL);
    EXPECT_FALSE(stored::colour("99999999999"));
    // Only spaces are trimmed: the closing tab stays and also protects the space before it.
    EXPECT_EQ(stored::trimBlanks("  a b \t "), "a b \t");
}
