// One OK of the dialog is one change of the settings file: the file's lock
// is taken once and the file replaced once, so no other program's save lands
// between two of its keys and no reader sees half of them.
#include "SetupRig.h"

#include <QFileInfo>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

using namespace pultora;
using namespace pultora::testing;

namespace {

// What happens to the files of a folder: how often each name was created and
// how often a file was renamed onto it.
class FolderEvents {
public:
    explicit FolderEvents(const QString& folder)
    {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO);
    }
    ~FolderEvents()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool ok() const { return m_fd >= 0; }
    // Reads what the kernel has queued so far.
    void collect()
    {
        alignas(inotify_event) char buf[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(m_fd, buf, sizeof buf);
            if (n <= 0)
                return;
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
                const QByteArray name = e->len ? QByteArray(e->name) : QByteArray();
                if (e->mask & IN_CREATE)
                    ++created[name];
                if (e->mask & IN_MOVED_TO)
                    ++replaced[name];
                at += sizeof(inotify_event) + e->len;
            }
        }
    }
    QMap<QByteArray, int> created, replaced;

private:
    int m_fd = -1;
};

} // namespace

TEST(SetupSaveBatch, OneOkIsOneLockAndOneReplaceOfTheFile)
{
    SetupRig rig;
    rig.writeSettings("[Setup]\r\nUsedPort=6\r\nZOVR=10.0.0.1\r\n[Justor]\r\nKept=1\r\n");
    rig.start();
    auto d = rig.open();
    child<QLineEdit>(d.get(), "txt_IP_Drelk")->setText("10.0.0.2");

    const QFileInfo file(rig.settingsFile());
    FolderEvents events(file.path());
    ASSERT_TRUE(events.ok());
    d->Command_setup_Click(0);
    events.collect();

    const QByteArray name = QFile::encodeName(file.fileName());
    EXPECT_EQ(events.replaced.value(name), 1);
    EXPECT_EQ(events.created.value(name + ".lock"), 1);
    // All of it landed, beside what another program keeps there.
    EXPECT_EQ(rig.core->settings().get("Setup", "ZOVR"), "10.0.0.2");
    EXPECT_EQ(rig.core->settings().get("Language", "Used"), "0");
    EXPECT_EQ(rig.core->settings().get("Justor", "Kept"), "1");
}
