// Every window of the console and of its companion programs, laid out in the
// dialog font with every text of the shipped language files: no caption is
// cut by its control and no label runs into its neighbour.
#include "tests/console/toolbar/ToolbarRig.h"
#include "tests/layout/CaptionCheck.h"

#include "console/blf/frm_import.h"
#include "console/bookeditor/frm_book.h"
#include "console/protocol/PortRecords.h"
#include "console/service/frm_about.h"
#include "console/setup/frm_setup.h"
#include "platform/ini/IniFile.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/DialogFont.h"
#include "platform/ui/frm_Input.h"
#include "tools/justor/Form1.h"
#include "tools/statistic/frm_Statistic.h"

#include <QApplication>
#include <QFontInfo>
#include <QTabBar>

namespace {

using namespace pultora;
using layoutcheck::describe;
using layoutcheck::misfits;

// The language files as shipped, by the names the language list gives them.
QStringList shippedLanguages()
{
    QStringList files;
    const QString dir = QStringLiteral(PULTORA_LANGUAGE_DIR);
    // Without the list the result is empty, which SetUp() treats as a failure.
    auto list = ini::loadIniFile(dir + "/Language.cfg");
    if (!list)
        return files;
    const int total = list->value("Language", "Total").value_or("0").toInt();
    // Entries count from 0: a Total of 2 reads Lang0 and Lang1, and the name "English" gives the
    // path dir/English.dll.
    for (int i = 0; i < total; ++i)
        files << dir + "/" + QString::fromLatin1(list->value("Language", "Lang" + QByteArray::number(i)).value_or("")) +
                     ".dll";
    return files;
}

// A file that cannot be opened gives an empty array, as an empty file does.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs window checks in the rig's console with one shipped language after another. SetUp() settles
// the font and the list of files, eachLanguage() swaps the texts, and misfitsOf() shows a window
// and returns its misfits as text, so that a failed comparison prints them.
class CaptionFit : public toolbar_test::ToolbarRig {
protected:
    void SetUp() override
    {
        // The font is set before the rig is set up, so that widgets made from there on start with
        // it.
        ui::useDialogFont();
        // The layouts are measured in this font: a stand-in would prove nothing.
        ASSERT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"))
            << "fonts-liberation is not installed (scripts/setup.sh)";
        ToolbarRig::SetUp();
        languages = shippedLanguages();
        // With no languages eachLanguage() would run no check at all and the tests would pass. A
        // failed assertion here makes gtest skip the test body.
        ASSERT_FALSE(languages.isEmpty());
    }
    void TearDown() override
    {
        ToolbarRig::TearDown();
        QApplication::setFont(QFont());
    }

    // Runs check once per shipped language, the console reading that file.
    void eachLanguage(const std::function<void()>& check)
    {
        for (const QString& file : languages) {
            // Each language is written under the same name, so the trace is what tells which
            // shipped file a failure belongs to.
            SCOPED_TRACE(file.toStdString());
            // The file has to be replaced before Load_Std_Texte() reads it. An ASSERT that fails
            // inside check leaves only that call, and the loop goes on with the next language.
            toolbar_test::writeFile(appDir.filePath("Language/English.dll"), readAll(file));
            core->Load_Std_Texte();
            check();
        }
    }

    // The window shown and laid out, then its misfits.
    static std::string misfitsOf(QWidget& w)
    {
        w.show();
        // Lets pending layout and resize events run, since misfits() reads the geometry as it is
        // at that moment.
        QCoreApplication::processEvents();
        return describe(misfits(&w)).toStdString();
    }

    QStringList languages;
};

TEST_F(CaptionFit, MainWindowAndToolbar)
{
    eachLanguage([&] {
        frm_main& w = window();
        EXPECT_EQ(misfitsOf(w), "");
        EXPECT_EQ(misfitsOf(toolbar()), "");
        // Closed only after both measurements, before the next language is loaded.
        closeWindow();
    });
}

TEST_F(CaptionFit, SettingsDialogEveryPage)
{
    eachLanguage([&] {
        SetupParts parts;
        parts.listRows = [] { return 25; };
        parts.clearResultList = [] {};
        parts.setBlfBold = [] {};
        parts.chooseColour = [](QWidget*, qint32) { return 0; };
        parts.soundDevices = [] { return SoundDeviceNames{{"Mixer"}, {"Out"}, {"In"}}; };
        parts.importCsv = [](const QString&) {};
        frm_setup dialog(*core, parts);
        dialog.show();
        auto* tabs = dialog.findChild<QTabBar*>("Tab1");
        ASSERT_NE(tabs, nullptr);
        // misfits() skips hidden widgets, so each page has to be made current and measured by
        // itself.
        for (int i = 0; i < tabs->count(); ++i) {
            SCOPED_TRACE(i);
            tabs->setCurrentIndex(i);
            EXPECT_EQ(misfitsOf(dialog), "");
        }
        // The directory settings that cover the fifth page while they are open.
        tabs->setCurrentIndex(4);
        // Opened by hand and raised, because misfits() would pass over it while hidden. The window
        // around it is measured, not the frame alone.
        if (QWidget* ldap = dialog.findChild<QWidget*>("FrameLdap")) {
            ldap->show();
            ldap->raise();
            EXPECT_EQ(misfitsOf(*ldap->window()), "");
        }
        // Shown by hand on the first page for the same reason; a dialog without this widget skips
        // the step.
        if (QWidget* ipPhone = dialog.findChild<QWidget*>("lbl_IPPhone")) {
            tabs->setCurrentIndex(0);
            ipPhone->show();
            EXPECT_EQ(misfitsOf(dialog), "");
        }
    });
}

TEST_F(CaptionFit, EntryEditorAboutWindowPortListAndInputDialog)
{
    eachLanguage([&] {
        frm_book editor(*core, &registry, 19200);
        EXPECT_EQ(misfitsOf(editor), "");
        frm_about about(*core, nullptr);
        EXPECT_EQ(misfitsOf(about), "");
        PortRecords ports;
        bool copyMode = false;
        frm_import list(*core, registry, ports, copyMode, nullptr);
        // The test calls Form_Load() itself, before the list is shown and measured.
        list.Form_Load();
        EXPECT_EQ(misfitsOf(list), "");
        ui::frm_Input input;
        InputRequest r;
        // Prompt, title and button captions come from the language just loaded, and apply() puts
        // them in before the dialog is measured.
        r.prompt = core->lese_Sprache(1014);
        r.title = core->lese_Sprache(1007);
        r.caption1 = core->Std_Text(1024);
        r.caption2 = core->Std_Text(1025);
        input.apply(r);
        EXPECT_EQ(misfitsOf(input), "");
    });
}

TEST_F(CaptionFit, SettingsToolAndStatisticsViewer)
{
    SettingsStore store("Pultora 2.0", settingsDir.path());
    justor::Form1 tool(store, appDir.path() + "/");
    // Measured once, outside the loop over the languages; the viewer below is built anew for each,
    // with the path of the replaced file.
    EXPECT_EQ(misfitsOf(tool), "");
    eachLanguage([&] {
        statistic::frm_Statistic viewer(appDir.path(), appDir.filePath("Language/English.dll"), prompter);
        ASSERT_TRUE(viewer.Form_Load());
        EXPECT_EQ(misfitsOf(viewer), "");
    });
}

} // namespace
