// Writes the settings store many times over, as one of its two programs:
//   store_writer justor SETTINGS_DIR COUNT   saves through Justor's window, the database path changing each time
//   store_writer console SETTINGS_DIR COUNT  saves keys of its own through the console core
#include "tools/justor/Form1.h"

#include "platform/settings/SettingsStore.h"
#include "tests/support/CoreRig.h"

#include <QApplication>
#include <QLineEdit>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const QString dir = QString::fromLocal8Bit(argv[2]);
    const int count = std::atoi(argv[3]);
    if (std::strcmp(argv[1], "justor") == 0) {
        pultora::SettingsStore store("Pultora 2.0", dir);
        pultora::justor::Form1 form(store, dir);
        auto* text1 = form.findChild<QLineEdit*>(QStringLiteral("Text1"));
        for (int i = 0; i < count; ++i) {
            text1->setText(QStringLiteral("/data/vf%1.adb").arg(i));
            form.Command2_Click();
        }
        return 0;
    }
    if (std::strcmp(argv[1], "console") == 0) {
        // The settings folder is the one given, shared with the other writer.
        pultora::testing::CoreRig rig([&dir](pultora::CoreOptions& o) { o.settingsDir = dir; });
        for (int i = 0; i < count; ++i)
            rig.core->SaveSetting("Console", "Key" + QByteArray::number(i), QByteArray::number(i));
        return 0;
    }
    return 2;
}
