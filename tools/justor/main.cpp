// Justor: edits the console settings that the console's own dialog does not offer.
#include "tools/justor/Form1.h"

#include "platform/program/ProgramApplication.h"
#include "platform/settings/SettingsKeys.h"
#include "platform/settings/SettingsStore.h"

#include <QDir>

int main(int argc, char** argv)
{
    pultora::ProgramApplication app(argc, argv);
    pultora::SettingsStore store(pultora::setting::AppName);
    pultora::justor::Form1 form(store, QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QLatin1Char('/'));
    form.show();
    return app.exec();
}
