/*
 * Checks how a FileDialogRequest becomes settings of a real QFileDialog, by passing both to
 * Configure and reading the dialog back. One test shows the dialog and waits for its folder view
 * to fill; the other walks a table of rules without showing it. Both create widgets, so a
 * QApplication must exist before they run.
 */
#include "platform/filedialog/QtFileDialogBackend.h"

#include "tests/support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pultora::filedialog;

namespace {

void touch(const QString& path)
{
    // The file stays empty and is closed by the destructor. A failed ASSERT leaves only this
    // helper, and the calling test runs on.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// The names the dialog lists in its folder view.
QStringList shownNames(QFileDialog& dialog)
{
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    if (!list || !list->model())
        return {};
    QStringList names;
    // The model is a tree, so rows are counted under the view's root, which is the folder shown.
    const QModelIndex root = list->rootIndex();
    for (int i = 0; i < list->model()->rowCount(root); ++i)
        names << list->model()->index(i, 0, root).data().toString();
    // Sorting goes by character code, so upper case comes first: "VF.ADB" before "other.adb".
    names.sort();
    return names;
}

} // namespace

TEST(QtFileDialog, AnAdbFilterShowsUpperCaseNamesAndStartsInTheFolder)
{
    QTemporaryDir dir;
    touch(dir.filePath("VF.ADB"));
    touch(dir.filePath("other.adb"));
    touch(dir.filePath("notes.txt"));
    FileDialogRequest request;
    request.filters = {{"Attendant internal (*.adb)", "*.adb"}};
    request.initDir = dir.path();
    request.title = "Change used database file";
    QFileDialog dialog;
    QtFileDialogBackend::Configure(dialog, request);
    dialog.show();
    // The file model reads the folder in the background, so the names arrive some time after
    // show().
    EXPECT_TRUE(waitFor([&] { return shownNames(dialog).size() >= 2; }));
    EXPECT_EQ(shownNames(dialog), QStringList({"VF.ADB", "other.adb"}));
    // Canonical paths keep a symbolic link in the temporary path from failing the comparison.
    EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
    EXPECT_EQ(dialog.windowTitle(), "Change used database file");
    // The pattern appears twice because the description already holds it and the filter's own
    // pattern is added in brackets.
    EXPECT_EQ(dialog.nameFilters(), QStringList({"Attendant internal (*.adb) (*.adb)"}));
    dialog.close();
}

TEST(QtFileDialog, RulesAndFilterIndexReachTheDialog)
{
    // The flags stand for save, must exist, multiple selection and confirm overwrite, in that
    // order. Qt's option is the negative of the last, so the check below inverts it.
    const struct { DialogRules rules; QFileDialog::AcceptMode accept; QFileDialog::FileMode mode; bool confirm; } cases[] = {
        {{false, false, false, false}, QFileDialog::AcceptOpen, QFileDialog::AnyFile, false},
        {{false, true, false, false}, QFileDialog::AcceptOpen, QFileDialog::ExistingFile, false},
        {{false, true, true, false}, QFileDialog::AcceptOpen, QFileDialog::ExistingFiles, false},
        {{true, false, false, true}, QFileDialog::AcceptSave, QFileDialog::AnyFile, true},
        {{true, false, false, false}, QFileDialog::AcceptSave, QFileDialog::AnyFile, false},
    };
    for (const auto& c : cases) {
        FileDialogRequest request;
        request.rules = c.rules;
        request.filters = {{"Text", "*.txt"}, {"All", "*.*"}};
        request.filterIndex = 2;
        QFileDialog dialog;
        QtFileDialogBackend::Configure(dialog, request);
        EXPECT_EQ(dialog.acceptMode(), c.accept);
        EXPECT_EQ(dialog.fileMode(), c.mode);
        EXPECT_EQ(dialog.testOption(QFileDialog::DontConfirmOverwrite), !c.confirm);
        // Filter indexes count from 1, so 2 means "All".
        EXPECT_EQ(QtFileDialogBackend::SelectedFilterIndex(dialog, request), 2);
    }
}
