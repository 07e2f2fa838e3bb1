// The file dialog in which the operator chooses the import file: the
// program's prompter with the filter the settings dialog gives it.
#include "platform/ui/WidgetPrompter.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace pultora;

namespace {

struct Seen {
    bool dialog = false;
    bool native = true;
    QStringList files;
    QStringList filters;   // as the filter box shows them
};

// Looks at the open dialog once its folder is listed, then cancels it.
void inspectThenCancel(Seen& seen, QDeadlineTimer deadline)
{
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    auto* list = dialog ? dialog->findChild<QListView*>(QStringLiteral("listView")) : nullptr;
    const int rows = list && list->model() ? list->model()->rowCount(list->rootIndex()) : 0;
    if ((!dialog || rows == 0) && !deadline.hasExpired()) {
        QTimer::singleShot(20, [&seen, deadline] { inspectThenCancel(seen, deadline); });
        return;
    }
    if (!dialog)
        return;
    seen.dialog = true;
    seen.native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
    for (int r = 0; r < rows; ++r)
        seen.files << list->model()->index(r, 0, list->rootIndex()).data().toString();
    if (auto* box = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
        for (int i = 0; i < box->count(); ++i)
            seen.filters << box->itemText(i);
    dialog->reject();
}

TEST(CsvFileDialog, IsQtsOwnDialogListingALowerCaseCsvUnderTheFilterShownOnce)
{
    QTemporaryDir dir;
    for (const char* name : {"book.csv", "notes.txt"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    Seen seen;
    QTimer::singleShot(0, [&seen] { inspectThenCancel(seen, QDeadlineTimer(10000)); });
    ui::WidgetPrompter prompter;
    EXPECT_TRUE(prompter.Open_FileDialog("Phone book", "TXT (*.CSV)|*.CSV", dir.path()).isEmpty());
    ASSERT_TRUE(seen.dialog);
    EXPECT_FALSE(seen.native);
    EXPECT_EQ(seen.files, QStringList{"book.csv"});
    EXPECT_EQ(seen.filters, QStringList{"TXT (*.CSV)"});
}

} // namespace
