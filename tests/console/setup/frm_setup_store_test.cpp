// The dialog's store: every key read into its control and written back.
#include "SetupRig.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>

using namespace pultora;
using namespace pultora::testing;

namespace {

// Everything a save writes when the store holds none of the dialog's keys.
const QByteArray kFreshSave =
    "[Setup]\r\nUsedPort=0\r\nZOVR=\r\nUsed-Number=\r\nUsedVolume=0\r\nMixerDevice=0\r\nSoundDeviceOut=0\r\n"
    "SoundDeviceIn=0\r\nBLF_Int_Busy=8454016\r\nBLF_Ext_Busy=255\r\nBLF_Called=8454143\r\nCall_Extern=1\r\n"
    "Call_Intern=2\r\nForw_Extern=3\r\nForw_Intern=4\r\nRecall_Extern=5\r\nRecall_Intern=6\r\nDor_Call=7\r\n"
    "Other_Call=9\r\nVip_Call=8\r\nMsgTxt1=\r\nMsgTxt2=\r\nMsgTxt3=\r\nMsgTxt4=\r\nMsgTxt5=\r\n"
    "[Blf1]\r\nTotalcount=\r\nBLF_Show=0\r\nCaption=\r\nUsedname=0\r\nBold=0\r\n"
    "[Blf2]\r\nTotalcount=\r\nBLF_Show=0\r\nCaption=\r\nUsedname=0\r\nBold=0\r\n"
    "[Keycode]\r\nKey_Answer=2\r\nKey_Cut=3\r\nKey_Transfer=4\r\nKey_Hold=5\r\nKey_Park=6\r\n"
    "Key_Consultation_return=7\r\nKey_Toggle=8\r\nKey_Forward=9\r\nKey_CallBack=10\r\nKey_Mute=11\r\n"
    "Key_Consultation=12\r\n"
    "[Sonstiges]\r\nUsedPhoneBook=3\r\nBrail=2\r\nBrailActiv=0\r\nShow=1\r\nHoldText=0\r\nStatistik=0\r\n"
    "PultoraServer=\r\nPultoraPort=3001\r\nShowToolbar=0\r\nServerActiv=0\r\nSupportadr=support@pultora.example\r\n"
    "[Ldap]\r\nIpAdresse=\r\nIPort=389\r\nSuchbasis=\r\nName=sn\r\nFirma=company\r\nPhone1=telephonenumber\r\n"
    "Phone2=mobile\r\nPhone3=homephone\r\nEmail=mail\r\nGivenname=givenname\r\n"
    "[Language]\r\nUsed=0\r\n";

} // namespace

// A first save on an empty store must write the full set of defaults. The comparison covers the
// keys of both sides, so a key too many fails just like a missing one, and the failure text names
// it.
TEST(SetupStore, AnEmptyStoreSavedOnceWritesEveryKeyWithItsDefault)
{
    SetupRig rig;
    rig.start();
    auto dialog = rig.open();
    dialog->Command_setup_Click(0);

    // expectedKeys adds the phone book location that start-up writes, which is why kFreshSave does
    // not list it.
    EXPECT_EQ(SetupRig::differences(rig.settingsKeys(), rig.expectedKeys(kFreshSave)), "");
    // No stored phone book counts as a change of phone book.
    EXPECT_EQ(rig.resultListCleared, 1);
    EXPECT_EQ(rig.boldApplied, 1);
    EXPECT_TRUE(dialog->saved());
    // The password field was not touched: no password is written anywhere.
    EXPECT_EQ(rig.credentials->writes, 0);
}

// Follows stored values into the controls, changes some on several pages, saves once and compares
// the whole file. Keys left alone must come out as they were, and keys the file lacked must appear
// with their defaults.
TEST(SetupStore, EveryPageChangedAndSavedGivesTheExpectedFile)
{
    SetupRig rig;
    // BLF_Forward is not among the keys a fresh save writes, so it stands for a foreign value that
    // must survive the save. The group section must survive in the same way.
    rig.writeSettings(
        "[Setup]\r\nUsedPort=6\r\nZOVR=10.0.0.1\r\nUsed-Number=12\r\nUsedVolume=50\r\nMixerDevice=1\r\n"
        "SoundDeviceOut=2\r\nSoundDeviceIn=0\r\nBLF_Int_Busy=1\r\nBLF_Ext_Busy=2\r\nBLF_Called=3\r\n"
        "BLF_Forward=77\r\nCall_Extern=9\r\nMsgTxt1=Lunch\r\n"
        "[Blf1]\r\nTotalcount=50\r\nCaption=One\r\nBLF_Show=1\r\nUsedname=1\r\nBold=0\r\n"
        "[Keycode]\r\nKey_Answer=15\r\n"
        "[Sonstiges]\r\nUsedPhoneBook=3\r\nBrail=4\r\nShow=0\r\nSupportadr=help@example.org\r\n"
        "[Ldap]\r\nIpAdresse=10.1.1.1\r\n"
        "[Group]\r\nSales=Sales\r\n[Group\\Sales\\]\r\n1=21\r\n");
    // The password comes from the credential store and is never part of the settings text above.
    rig.credentials->secrets["Setup/Used-PSW"] = "old";
    rig.start();
    // 0x123456 is 1193046 in decimal, the value expected below for BLF_Ext_Busy.
    rig.colourAnswers = {0x123456};
    auto d = rig.open();
    QWidget* w = d.get();

    // What the fixture shows.
    EXPECT_EQ(child<QComboBox>(w, "Combo1")->currentIndex(), 6);
    EXPECT_EQ(child<QLineEdit>(w, "txt_Psw_Drelk")->text(), "old");
    // The stored device number counts from 0, so SoundDeviceOut=2 is the third output name.
    EXPECT_EQ(child<QComboBox>(w, "combo_mixer_1")->currentText(), "Out C");
    EXPECT_EQ(child<QComboBox>(w, "Combo_Anzahl_0")->currentText(), "50");
    EXPECT_EQ(child<QLineEdit>(w, "TxtKeyCode_0")->text(), "15");
    // Icon numbers are stored from 1 but listed from 0: Call_Extern=9 selects position 8.
    EXPECT_EQ(child<QComboBox>(w, "ImageCombo_0")->currentIndex(), 8);
    EXPECT_EQ(child<QComboBox>(w, "comboGrp")->currentText(), "Sales");

    // Page 1.
    child<QComboBox>(w, "Combo1")->setCurrentIndex(7);
    child<QLineEdit>(w, "txt_IP_Drelk")->setText("192.168.1.2");
    // The trailing space is kept, and the file needs quotes around the value so that a reader does
    // not drop it.
    child<QLineEdit>(w, "txt_NR_Drelk")->setText("34 ");
    // A space in a password counts, so the leading one must reach the credential store untrimmed.
    child<QLineEdit>(w, "txt_Psw_Drelk")->setText(" new pw");
    child<QSlider>(w, "SliderVolume")->setValue(70);
    child<QComboBox>(w, "combo_mixer_0")->setCurrentIndex(0);
    // Page 2.
    child<QComboBox>(w, "Combo_Anzahl_0")->setCurrentIndex(2);
    // With 25 rows a position stands for (position + 1) * 25 keys: 11 gives 300, and the 2 chosen
    // for the first page gives 75.
    child<QComboBox>(w, "Combo_Anzahl_1")->setCurrentIndex(11);
    // Captions and message texts lose their outer spaces on saving, unlike the number and the
    // password above.
    child<QLineEdit>(w, "BLF_caption_1")->setText("  Page two ");
    child<QCheckBox>(w, "Check_ShowName_0")->setChecked(false);
    child<QCheckBox>(w, "CheckBlfBold_1")->setChecked(true);
    // Page 3.
    d->CMD_Color_Click(1);
    // Position 2 is stored as 3, here under Vip_Call.
    child<QComboBox>(w, "ImageCombo_8")->setCurrentIndex(2);
    child<QLineEdit>(w, "MsgTxt_0")->setText("  Back at two  ");
    // Blanks alone are trimmed down to an empty value, and the key is still written.
    child<QLineEdit>(w, "MsgTxt_4")->setText("   ");
    // Page 4.
    child<QLineEdit>(w, "TxtKeyCode_12")->setText("9");
    // Page 5.
    child<QComboBox>(w, "Combo_book")->setCurrentIndex(2);
    child<QCheckBox>(w, "CheckStatistik")->setChecked(true);
    child<QCheckBox>(w, "CheckServer")->setChecked(true);
    child<QLineEdit>(w, "Text_pultoServer_0")->setText("relay");
    // The port is stored as typed, leading space included, so it appears in quotes in the expected
    // text.
    child<QLineEdit>(w, "Text_pultoServer_1")->setText(" 4000");
    child<QLineEdit>(w, "TextLdap_2")->setText("dc=example");
    d->Command_setup_Click(0);

    const QByteArray expected =
        "[Setup]\r\nUsedPort=7\r\nZOVR=192.168.1.2\r\nUsed-Number=\"34 \"\r\nUsedVolume=70\r\nMixerDevice=0\r\n"
        "SoundDeviceOut=2\r\nSoundDeviceIn=0\r\nBLF_Int_Busy=1\r\nBLF_Ext_Busy=1193046\r\nBLF_Called=3\r\n"
        "BLF_Forward=77\r\nCall_Extern=9\r\nCall_Intern=2\r\nForw_Extern=3\r\nForw_Intern=4\r\nRecall_Extern=5\r\n"
        "Recall_Intern=6\r\nDor_Call=7\r\nOther_Call=9\r\nVip_Call=3\r\n"
        "MsgTxt1=Back at two\r\nMsgTxt2=\r\nMsgTxt3=\r\nMsgTxt4=\r\nMsgTxt5=\r\n"
        "[Blf1]\r\nTotalcount=75\r\nBLF_Show=1\r\nCaption=One\r\nUsedname=0\r\nBold=0\r\n"
        "[Blf2]\r\nTotalcount=300\r\nBLF_Show=0\r\nCaption=Page two\r\nUsedname=0\r\nBold=1\r\n"
        "[Keycode]\r\nKey_Answer=15\r\nKey_Cut=3\r\nKey_Transfer=4\r\nKey_Hold=5\r\nKey_Park=6\r\n"
        "Key_Consultation_return=7\r\nKey_Toggle=8\r\nKey_Forward=9\r\nKey_CallBack=10\r\nKey_Mute=11\r\n"
        "Key_Consultation=9\r\n"
        "[Sonstiges]\r\nUsedPhoneBook=2\r\nBrail=4\r\nBrailActiv=0\r\nShow=0\r\nHoldText=0\r\nStatistik=1\r\n"
        "PultoraServer=relay\r\nPultoraPort=\" 4000\"\r\nShowToolbar=0\r\nServerActiv=1\r\n"
        "Supportadr=help@example.org\r\n"
        "[Ldap]\r\nIpAdresse=10.1.1.1\r\nIPort=389\r\nSuchbasis=dc=example\r\nName=sn\r\nFirma=company\r\n"
        "Phone1=telephonenumber\r\nPhone2=mobile\r\nPhone3=homephone\r\nEmail=mail\r\nGivenname=givenname\r\n"
        "[Group]\r\nSales=Sales\r\n[Group\\Sales\\]\r\n1=21\r\n"
        "[Language]\r\nUsed=0\r\n";
    // Both sides pass through the same reader, so quoting, key order and the case of names do not
    // matter, only the values read.
    EXPECT_EQ(SetupRig::differences(rig.settingsKeys(), rig.expectedKeys(expected)), "");
    EXPECT_EQ(rig.credentials->secrets.value("Setup/Used-PSW"), " new pw");
    // The phone book went from 3 to 2, and that change clears the result list once.
    EXPECT_EQ(rig.resultListCleared, 1);
    // What a save re-applies is read again at once.
    EXPECT_EQ(rig.core->colors().ColorBlfExtBusy, 1193046u);
    // Code 9 is already Key_Forward's default. The same code on two keys is stored as given,
    // without a refusal.
    EXPECT_EQ(rig.core->Keycodes()[12], 9);
}

// Loads values outside what the controls offer and saves at once, so the file shows what each
// control fell back to. The fallback differs by control: first entry, no selection, or the stored
// key left alone.
TEST(SetupStore, ValuesTheControlsCannotTakeLeaveThemAsLoaded)
{
    SetupRig rig;
    // Without an input device the third mixer list stays empty, and its missing selection is saved
    // as -1.
    rig.devices.waveIn.clear();
    // Each value misses its control in its own way: too large, negative, not a number, or a
    // position past the end. For example, 325 / 25 - 1 = 12 is one past the last of twelve
    // entries.
    rig.writeSettings("[Setup]\r\nUsedPort=8\r\nUsedVolume=250\r\nMixerDevice=-1\r\nSoundDeviceOut=x\r\n"
                      "Call_Extern=0\r\nCall_Intern=12\r\n"
                      "[Blf1]\r\nTotalcount=325\r\nBLF_Show=3\r\n[Blf2]\r\nTotalcount=60\r\n"
                      "[Sonstiges]\r\nUsedPhoneBook=7\r\nBrail=6\r\n[Language]\r\nUsed=4\r\n");
    rig.start();
    auto d = rig.open();
    QWidget* w = d.get();
    EXPECT_EQ(child<QComboBox>(w, "Combo1")->currentIndex(), 0);
    EXPECT_EQ(child<QComboBox>(w, "combo_mixer_2")->count(), 0);
    // Call_Intern=12 would need position 11, which the icon list does not have, so nothing is
    // selected.
    EXPECT_EQ(child<QComboBox>(w, "ImageCombo_1")->currentIndex(), -1);
    d->Command_setup_Click(0);

    const auto keys = rig.settingsKeys();
    // Totalcount without a selection is written empty, whereas an icon key without one is not
    // written at all. Forw_Extern was not in the file and gets its default.
    const QList<QPair<QByteArray, QByteArray>> cases = {
        {"setup/usedport", "0"},          {"setup/usedvolume", "0"},  {"setup/mixerdevice", "0"},
        {"setup/sounddeviceout", "0"},    {"setup/sounddevicein", "-1"},
        // An icon list without a selection leaves its key as stored.
        {"setup/call_extern", "0"},       {"setup/call_intern", "12"}, {"setup/forw_extern", "3"},
        {"blf1/totalcount", ""},          {"blf1/blf_show", "0"},
        // 60 / 25 - 1 = 1.4: the entry "50".
        {"blf2/totalcount", "50"},
        // The two choice lists keep their first entry.
        {"sonstiges/usedphonebook", "0"}, {"sonstiges/brail", "-1"},   {"language/used", "-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keys.value(c.first, "<absent>"), c.second) << c.first.constData();
}

TEST(SetupStore, KeyCountsReadAsListPositionsUnderEitherRowCount)
{
    struct Case { int rows; const char* stored; const char* shown; };
    // The position is stored / rows - 1, rounded. With 30 rows, 75 gives 1.5 and lands on position
    // 2, shown as 90; with 25 rows, 60 gives 1.4 and lands on position 1, shown as 50. A count
    // past the list or an empty one selects nothing.
    const Case cases[] = {
        {25, "50", "50"}, {30, "75", "90"}, {25, "60", "50"}, {25, "300", "300"},
        {30, "300", "300"}, {25, "325", ""}, {25, "", ""}, {30, "30", "30"},
    };
    for (const Case& c : cases) {
        SetupRig rig;
        // The row count has to be set before the dialog opens, because the list is built from it.
        rig.listRows = c.rows;
        rig.writeSettings("[Blf1]\r\nTotalcount=" + QByteArray(c.stored) + "\r\n");
        rig.start();
        auto d = rig.open();
        QComboBox* list = child<QComboBox>(d.get(), "Combo_Anzahl_0");
        // Both lists end at 300 keys: 12 steps of 25 or 10 steps of 30.
        EXPECT_EQ(list->count(), c.rows == 25 ? 12 : 10);
        // No selection is compared as an empty text, which is how the table writes it.
        EXPECT_EQ(list->currentIndex() < 0 ? QString() : list->currentText(), QString::fromLatin1(c.shown))
            << c.rows << " " << c.stored;
    }
}

TEST(SetupStore, CloseWritesNothingEvenAfterChanges)
{
    SetupRig rig;
    rig.writeSettings("[Setup]\r\nUsedPort=6\r\n");
    rig.start();
    // Taken after the start, because start-up itself writes to the file and would otherwise look
    // like a change by the dialog.
    const QByteArray before = rig.read(rig.settingsFile());
    auto d = rig.open();
    child<QComboBox>(d.get(), "Combo1")->setCurrentIndex(2);
    rig.colourAnswers = {0x010203};
    // A colour picked in the dialog is only held there until OK, so closing must drop it like the
    // changed port.
    d->CMD_Color_Click(0);
    // Index 1 is the close button; index 0, used by the other tests, is OK.
    d->Command_setup_Click(1);
    EXPECT_EQ(rig.read(rig.settingsFile()), before);
    EXPECT_FALSE(d->saved());
    EXPECT_EQ(rig.boldApplied, 0);
    EXPECT_TRUE(rig.credentials->secrets.isEmpty());
}

TEST(SetupStore, TheSettingsToolsChangesMadeWhileTheDialogIsOpenSurvive)
{
    SetupRig rig;
    rig.start();
    auto d = rig.open();
    // The other program writes the shared file meanwhile.
    SettingsStore other("Pultora 2.0", rig.tmp.path() + "/config");
    // The key is written after the dialog has loaded its values, so the dialog cannot know it. A
    // save that put back the file as it was at opening would lose it.
    ASSERT_TRUE(other.save("Setup", "BLF_ShowIcon", "1"));
    d->Command_setup_Click(0);
    EXPECT_EQ(rig.settingsKeys().value("setup/blf_showicon"), "1");
    // The dialog's own keys must land as well, beside the other program's key.
    EXPECT_EQ(rig.settingsKeys().value("setup/usedport"), "0");
}

// A text typed into the dialog reads back as typed at the next opening,
// whatever its letters; the settings file is the console's own and holds them.
TEST(SetupStore, TypedTextsReadBackAsTyped)
{
    // The captions, the server, the search base and the mail address hold letters outside
    // Windows-1252. The two message texts keep to letters it has, because others are refused at OK
    // and would stop the whole save.
    const struct {
        const char* field;
        const char* typed;   // UTF-8 here
        const char* section;
        const char* key;
    } cases[] = {
        {"BLF_caption_0", "Łódź", "Blf1", "Caption"},
        {"BLF_caption_1", "Dvořák & Žáček", "Blf2", "Caption"},
        {"MsgTxt_0", "Przerwa do 14", "Setup", "MsgTxt1"},
        {"MsgTxt_1", "Mittag – Grüße", "Setup", "MsgTxt2"},
        {"TextLdap_2", "ou=Łódź,dc=example", "Ldap", "Suchbasis"},
        {"Text_pultoServer_0", "relay.łódź.example", "Sonstiges", "PultoraServer"},
        {"txt_email", "biuro@łódź.example", "Sonstiges", "Supportadr"},
    };
    SetupRig rig;
    // The bytes FC and DF are ü and ß in Windows-1252. The literal is split before the e because
    // the compiler would otherwise read it as one more hex digit of the escape.
    rig.writeSettings("[Blf1]\r\nCaption=M\xFCnchen\r\n[Setup]\r\nMsgTxt3=Gr\xFC\xDF" "e\r\n");
    rig.start();
    auto d = rig.open();
    // A 1252 file's values show as they always did.
    EXPECT_EQ(child<QLineEdit>(d.get(), "BLF_caption_0")->text(), "München");
    for (const auto& c : cases)
        child<QLineEdit>(d.get(), c.field)->setText(QString::fromUtf8(c.typed));
    d->Command_setup_Click(0);
    // A new dialog loads everything from the store again, so the texts checked below cannot be
    // left over in the old controls.
    d = rig.open();
    for (const auto& c : cases) {
        EXPECT_EQ(child<QLineEdit>(d.get(), c.field)->text(), QString::fromUtf8(c.typed)) << c.field;
        // Checked in the store as well as in the field, so that a wrong conversion on saving
        // cannot be hidden by its reverse on loading.
        EXPECT_EQ(rig.core->settings().text(c.section, c.key), QString::fromUtf8(c.typed)) << c.field;
    }
    // This text was in the file as 1252 bytes and was not edited. It must still read the same now
    // that the file also holds letters 1252 lacks.
    EXPECT_EQ(child<QLineEdit>(d.get(), "MsgTxt_2")->text(), "Grüße");
}

// The message texts reach the telephone system in Windows-1252: a text with a
// letter it has not is refused at OK with a message naming the field, and
// nothing is saved; letters 1252 has are saved as typed.
TEST(SetupStore, AMessageTextWindows1252CannotHoldIsRefusedAtOk)
{
    // ř, Ž and ů are missing from Windows-1252. The last text is the counterexample: the dash and
    // the euro sign are in 1252, though not in Latin-1.
    const struct {
        const char* field;
        const char* typed;   // UTF-8 here
        const char* named;   // the field the message names; null: saved
    } cases[] = {
        {"MsgTxt_0", "Dvořák", "Message text 1"},
        {"MsgTxt_3", "Žluťoučký kůň", "Message text 4"},
        {"MsgTxt_4", "Grüße – 5 €", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SetupRig rig;
        rig.writeSettings("[Setup]\r\nMsgTxt1=Lunch\r\n");
        rig.start();
        auto d = rig.open();
        // Taken after opening, so the comparison sees only what OK does.
        const QByteArray before = rig.read(rig.settingsFile());
        child<QLineEdit>(d.get(), c.field)->setText(QString::fromUtf8(c.typed));
        d->Command_setup_Click(0);
        QList<QByteArray> messages;
        for (const auto& p : rig.prompter->prompts)
            messages << p.text;
        if (c.named) {
            // ASSERT rather than EXPECT, because the next check reads messages[0] and an empty
            // list must stop the test here.
            ASSERT_EQ(messages.size(), 1);
            // The field is named by language text 1051 and a number counted from 1, so MsgTxt_3 is
            // reported as "Message text 4".
            EXPECT_TRUE(messages[0].startsWith("Error: Text not stored\r\n" + QByteArray(c.named) + "\r\n"))
                << messages[0].constData();
            EXPECT_FALSE(d->saved());
            EXPECT_EQ(rig.read(rig.settingsFile()), before);
            // The refused text stays in the field, so the operator can correct it instead of
            // typing it again.
            EXPECT_EQ(child<QLineEdit>(d.get(), c.field)->text(), QString::fromUtf8(c.typed));
        } else {
            EXPECT_TRUE(messages.isEmpty());
            EXPECT_TRUE(d->saved());
            EXPECT_EQ(rig.core->settings().text("Setup", "MsgTxt5"), QString::fromUtf8(c.typed));
        }
    }
}
