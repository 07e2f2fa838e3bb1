/*
 * Drives the window and dialog exports inside the test's own Qt application. A dialog export
 * returns only when its dialog is closed, so a test first arms whenOpen with the answer to give
 * and then calls the export. The answer notes what the dialog showed and accepts or rejects it;
 * the test checks those notes once the export is back.
 */
#include "tests/utility/KuvLibrary.h"
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>

namespace {

// Runs `answer` on the dialog of type D once it is open (the export's exec
// runs a nested event loop).
template <typename D>
void whenOpen(std::function<void(D*)> answer)
{
    // The timer has no parent because it must outlive this function: the export is called only
    // after whenOpen returns.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<D*>(w); d && d->isVisible()) {
                // Stopped before the answer, so that no later tick can answer twice. The timer is
                // still inside its own signal here, so it is deleted later and not at once.
                timer->stop();
                timer->deleteLater();
                answer(d);
                return;
            }
        }
    });
    timer->start();
}

} // namespace

TEST(WindowExports, FormOnTopKeepsOnTopOnlyForOne)
{
    KUV(FORMONTOP, void(const uintptr_t*, const int16_t*));
    QWidget window;
    window.setObjectName("Host");
    // winId() creates the native window although it is not shown yet, which gives the export an id
    // to find.
    const uintptr_t id = window.winId();
    const int16_t keep = 1, once = 2, zero = 0;
    FORMONTOP(&id, &keep);
    EXPECT_TRUE(window.isVisible());
    // Changing window flags can recreate the native window; the id the caller holds has to stay
    // valid.
    EXPECT_EQ(window.winId(), id);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    for (const int16_t* other : {&once, &zero}) {
        // Set on top again first, so that each of the two values is seen to take the flag off.
        FORMONTOP(&id, &keep);
        FORMONTOP(&id, other);
        EXPECT_FALSE(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint)) << *other;
        EXPECT_TRUE(window.isVisible());
    }
    // Brought to the front means activated, in front of another window.
    QWidget other;
    other.show();
    other.activateWindow();
    // Lets the other window's activation take effect before the export has to undo it.
    QCoreApplication::processEvents();
    FORMONTOP(&id, &once);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &window);
    const uintptr_t unknown = 0xDEAD;
    FORMONTOP(&unknown, &keep); // nothing to do, nothing breaks
}

TEST(WindowExports, ShowColorAnswersTheChosenColourAsBgr)
{
    KUV(SHOW_COLOR, int32_t(uintptr_t, const int32_t*));
    // Red is put there so that the black expected below can only come from the export.
    QColorDialog::setCustomColor(0, QColor(Qt::red));
    QColor initial, custom;
    whenOpen<QColorDialog>([&](QColorDialog* d) {
        initial = d->currentColor();
        custom = QColorDialog::customColor(0);
        d->setCurrentColor(QColor(0x11, 0x22, 0x33));
        d->accept();
    });
    // Red is the lowest byte: 0x00CCBBAA is red AA, green BB, blue CC, and the choice 11, 22, 33
    // comes back as 0x00332211.
    const int32_t start = 0x00CCBBAA;
    EXPECT_EQ(SHOW_COLOR(0, &start), 0x00332211);
    EXPECT_EQ(initial, QColor(0xAA, 0xBB, 0xCC));
    EXPECT_EQ(custom, QColor(Qt::black));
}

TEST(WindowExports, ShowColorCancelledAnswersZero)
{
    KUV(SHOW_COLOR, int32_t(uintptr_t, const int32_t*));
    whenOpen<QColorDialog>([](QColorDialog* d) { d->reject(); });
    // A white start colour shows that cancelling does not hand the start value back.
    const int32_t start = 0x00FFFFFF;
    EXPECT_EQ(SHOW_COLOR(0, &start), 0);
}

TEST(WindowExports, OpenFileDialogGivesTheChosenPath)
{
    KUV(OPEN_FILE_DLG, char*(uintptr_t, const char*, const char*, char*, char*, int32_t*));
    QTemporaryDir dir;
    QFile file(dir.filePath("list.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QString title, folder;
    QStringList filters;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    whenOpen<QFileDialog>([&](QFileDialog* d) {
        title = d->windowTitle();
        folder = d->directory().absolutePath();
        filters = d->nameFilters();
        mode = d->fileMode();
        d->selectFile(file.fileName());
        // accept() is protected in QFileDialog but public in QDialog; being virtual, it still runs
        // the file dialog's own version.
        static_cast<QDialog*>(d)->accept();
    });
    QByteArray folderArg = QFile::encodeName(dir.path());
    // Labels and patterns alternate between the bars. 0xE4 is the single-byte code for the a with
    // two dots, which the dialog must show as U+00E4; semicolons between patterns become blanks.
    QByteArray filter = "Text \xe4|*.txt;*.log|All|*.*";
    int32_t flags = 0;
    const QByteArray path =
        KuvLibrary::instance().take(OPEN_FILE_DLG(0, "Import", "", folderArg.data(), filter.data(), &flags));
    EXPECT_EQ(path, QFile::encodeName(file.fileName()));
    EXPECT_EQ(title, QString("Import"));
    EXPECT_EQ(folder, dir.path());
    EXPECT_EQ(filters, (QStringList{QString::fromUtf8("Text \u00e4 (*.txt *.log)"), "All (*.*)"}));
    EXPECT_EQ(mode, QFileDialog::ExistingFile);
    EXPECT_EQ(flags, 0x1004);
    // The export splits the caller's buffer in place, turning each bar into a zero byte. The
    // length 26 is given because the constructor would otherwise stop at the first zero.
    EXPECT_EQ(filter, QByteArray("Text \xe4\0*.txt;*.log\0All\0*.*", 26));
}

TEST(WindowExports, OpenFileDialogCancelledGivesEmpty)
{
    KUV(OPEN_FILE_DLG, char*(uintptr_t, const char*, const char*, char*, char*, int32_t*));
    QString folder;
    whenOpen<QFileDialog>([&](QFileDialog* d) {
        folder = d->directory().absolutePath();
        d->reject();
    });
    char emptyFolder[] = "";
    char filter[] = "";
    int32_t flags = 0x4;
    // Cancelling answers a null pointer and no counted block, so there is nothing to take or free.
    EXPECT_EQ(OPEN_FILE_DLG(0, "", "", emptyFolder, filter, &flags), nullptr);
    EXPECT_EQ(folder, QDir::currentPath());
    EXPECT_STREQ(emptyFolder, ""); // no room to write the folder into
    EXPECT_EQ(flags, 0x4);
}
