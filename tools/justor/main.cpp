// Justor: edits the console settings that the console's own dialog does not offer.
#include "tools/justor/Form1.h"

#include "platform/settings/SettingsKeys.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/DialogFont.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    pultora::ui::useDialogFont();
    pultora::SettingsStore store(pultora::setting::AppName);
    pultora::justor::Form1 form(store, QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QLatin1Char('/'));
    form.show();
    return app.exec();
}
