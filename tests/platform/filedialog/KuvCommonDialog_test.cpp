/*
 * Drives a file dialog object through its setters and its ShowOpen and ShowSave calls, with a
 * scripted backend in place of a real dialog, so no window opens. The fixture shares one backend
 * with the dialog: a test sets the answer first, shows the dialog, then reads the recorded request
 * and the dialog's properties. Failures arrive as thrown CommonDialogError values, which the
 * fixture turns into plain numbers.
 */
#include "platform/filedialog/CommonDialogError.h"
#include "platform/filedialog/KuvCommonDialog.h"

#include <gtest/gtest.h>

using namespace pultora::filedialog;

namespace {

// Answers the next dialog from a script and keeps what it was asked.
class ScriptedBackend : public FileDialogBackend {
public:
    FileDialogOutcome answer;
    QList<FileDialogRequest> requests;
    FileDialogOutcome run(const FileDialogRequest& request) override
    {
        requests.append(request);
        return answer;
    }
};

struct Dialog : ::testing::Test {
    // Must stay declared before dialog: members are initialised in declaration order, and dialog
    // takes this pointer.
    std::shared_ptr<ScriptedBackend> backend = std::make_shared<ScriptedBackend>();
    KuvCommonDialog dialog{backend};

    void choose(const QStringList& paths, int filterIndex = 1)
    {
        backend->answer.chosen = true;
        backend->answer.paths = paths;
        backend->answer.filterIndex = filterIndex;
    }
    // Gives 0 when nothing is thrown, which covers both a chosen file and a quiet cancel;
    // APIReturn tells those two apart.
    int raised(void (KuvCommonDialog::*show)())
    {
        try {
            (dialog.*show)();
        } catch (const CommonDialogError& e) {
            return e.number();
        }
        return 0;
    }
};

// The length counts the three characters of the prefix, so 127 gives "/d/" and 124 x's. It must be
// at least 3.
QString pathOf(int length)
{
    QString p = QStringLiteral("/d/");
    return p + QString(length - p.size(), QLatin1Char('x'));
}

} // namespace

TEST_F(Dialog, TheRequestCarriesTheProperties)
{
    dialog.setFilter("Attendant internal (*.adb)|*.adb|All|*.*");
    dialog.setFilterIndex(2);
    dialog.setDialogTitle("Change used database file");
    dialog.setInitDir("/opt/pultora/");
    dialog.sethWndOwner(4711);
    dialog.setFileName("vf.adb");
    dialog.setDefaultExt("adb");
    dialog.setFlags(Flags::FileMustExist);
    dialog.ShowOpen();
    ASSERT_EQ(backend->requests.size(), 1);
    // Refers into the list that the next show appends to, so it must not be used after ShowSave
    // below.
    const FileDialogRequest& r = backend->requests[0];
    ASSERT_EQ(r.filters.size(), 2);
    EXPECT_EQ(r.filters[0].second, "*.adb");
    EXPECT_EQ(r.filterIndex, 2);
    EXPECT_EQ(r.title, "Change used database file");
    EXPECT_EQ(r.initDir, "/opt/pultora/");
    EXPECT_EQ(r.owner, 4711);
    EXPECT_EQ(r.fileName, "vf.adb");
    EXPECT_EQ(r.defaultExt, "adb");
    EXPECT_FALSE(r.rules.save);
    EXPECT_TRUE(r.rules.mustExist);

    dialog.ShowSave();
    EXPECT_TRUE(backend->requests[1].rules.save);
}

TEST_F(Dialog, AChosenFileIsReadBack)
{
    dialog.setFilter("A|*.a|B|*.b");
    choose({"/home/op/VF.ADB"}, 2);
    EXPECT_EQ(raised(&KuvCommonDialog::ShowOpen), 0);
    EXPECT_EQ(dialog.APIReturn(), 1);
    EXPECT_EQ(dialog.ExtendedError(), 0);
    EXPECT_EQ(dialog.FileName(), "/home/op/VF.ADB");
    EXPECT_EQ(dialog.FileTitle(), "VF.ADB");
    EXPECT_EQ(dialog.FilterIndex(), 2);
    EXPECT_EQ(dialog.Action(), 0);
}

TEST_F(Dialog, AMultipleSelectionNamesTheFolderThenTheFiles)
{
    dialog.setFlags(Flags::AllowMultiSelect);
    choose({"/home/op/a.adb", "/home/op/b.adb"});
    dialog.ShowOpen();
    EXPECT_EQ(dialog.FileName(), "/home/op a.adb b.adb");
    EXPECT_TRUE(backend->requests[0].rules.multiSelect);
}

TEST_F(Dialog, CancelEmptiesTheNameAndRaisesOnlyWhenAsked)
{
    dialog.setFileName("proposal.adb");
    dialog.setFilterIndex(3);
    EXPECT_EQ(raised(&KuvCommonDialog::ShowOpen), 0);
    EXPECT_EQ(dialog.FileName(), "");
    EXPECT_EQ(dialog.APIReturn(), 0);
    // A cancel clears the name but leaves the filter index as it was set.
    EXPECT_EQ(dialog.FilterIndex(), 3);

    dialog.setFileName("proposal.adb");
    dialog.setCancelError(true);
    EXPECT_EQ(raised(&KuvCommonDialog::ShowSave), CommonDialogError::CancelSelected);
    EXPECT_EQ(dialog.FileName(), "");
    EXPECT_EQ(dialog.ExtendedError(), 0);
}

TEST_F(Dialog, APathMustFitTheBufferWithItsNul)
{
    // The size includes the terminating NUL, so at 260 a path of 259 characters passes and one of
    // 260 fails. Sizes of 0 and below fall back to a default: 127 fits at 0, while 128 fails at
    // both 0 and -4.
    const struct { qint32 maxFileSize; int length; int error; } cases[] = {
        {0, 127, 0},
        {0, 128, CommonDialogError::BufferTooSmall},
        {-4, 128, CommonDialogError::BufferTooSmall},
        {260, 128, 0},
        {260, 259, 0},
        {260, 260, CommonDialogError::BufferTooSmall},
    };
    for (const auto& c : cases) {
        for (bool cancelError : {false, true}) {
            dialog.setMaxFileSize(c.maxFileSize);
            dialog.setCancelError(cancelError);
            // Set again on each pass because a successful show stores the backend's 2; a failed
            // one must leave this 1.
            dialog.setFilterIndex(1);
            choose({pathOf(c.length)}, 2);
            EXPECT_EQ(raised(&KuvCommonDialog::ShowOpen), c.error) << c.maxFileSize << " " << c.length;
            if (c.error) {
                EXPECT_EQ(dialog.ExtendedError(), KuvCommonDialog::BufferTooSmallCode);
                EXPECT_EQ(dialog.FileName(), "");
                EXPECT_EQ(dialog.FilterIndex(), 1);
            } else {
                EXPECT_EQ(dialog.FileName(), pathOf(c.length));
            }
        }
    }
}

TEST_F(Dialog, AProposalWithoutRoomForItsNulEndsQuietlyWithoutADialog)
{
    // With the default size, 128 characters leave no room for the NUL. The backend is not asked,
    // and unlike after a cancel the name stays.
    dialog.setFileName(QString(128, QLatin1Char('p')));
    choose({"/home/op/vf.adb"});
    EXPECT_EQ(raised(&KuvCommonDialog::ShowOpen), 0);
    EXPECT_TRUE(backend->requests.isEmpty());
    EXPECT_EQ(dialog.FileName(), QString(128, QLatin1Char('p')));
    EXPECT_EQ(dialog.APIReturn(), 0);
}
