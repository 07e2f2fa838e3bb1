// The call statistics viewer, installed as "Statistic.dll" beside the console.
// Its one argument is the console's language file.
#include "tools/statistic/ViewerInstance.h"
#include "tools/statistic/frm_Statistic.h"

#include "platform/ini/Profile.h"
#include "platform/program/ProgramApplication.h"
#include "platform/ui/WidgetPrompter.h"

int main(int argc, char** argv)
{
    pultora::ProgramApplication app(argc, argv);
    // A second viewer ends at once; the console brings the running one to the front itself.
    pultora::statistic::ViewerInstance instance;
    const pultora::statistic::ViewerInstance::Outcome outcome = instance.Acquire();
    if (outcome == pultora::statistic::ViewerInstance::AnotherRuns)
        return 0;
    // The whole command line is the language file, blanks in its path included.
    const QString commandLine = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
    const auto prompter = std::make_shared<pultora::ui::WidgetPrompter>();
    if (outcome == pultora::statistic::ViewerInstance::CannotRun) {
        // Titled as the viewer's other messages: with its window's caption.
        const QByteArray caption = pultora::ini::GetPrivateProfileString(
            "Statistik", "1801", QByteArray(), 255,
            pultora::statistic::DerivePaths(QCoreApplication::applicationDirPath(), commandLine).languageFile);
        prompter->MsgBoxText(QStringLiteral("The statistics viewer cannot start: %1.").arg(instance.problem()),
                             pultora::Msg::OkOnly | pultora::Msg::Critical, caption);
        return 1;
    }
    pultora::statistic::frm_Statistic window(QCoreApplication::applicationDirPath(), commandLine, prompter);
    QObject::connect(&window, &pultora::statistic::frm_Statistic::programEnd, &app, [] { QCoreApplication::exit(0); },
                     Qt::QueuedConnection);
    if (!window.Form_Load())
        return 0;
    window.show();
    return app.exec();
}
