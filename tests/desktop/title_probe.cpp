// One window of the prompt layer on the display it is given, titled as asked,
// until it is ended: "question" (the input dialog), "message" (the message
// box) or "wide" (a plain window far wider than any title, whose frame shows
// the whole title as the window manager draws it).
#include "platform/codepage/Cp1252.h"
#include "platform/ui/DialogFont.h"
#include "platform/ui/WidgetPrompter.h"

#include <QApplication>
#include <QWidget>
#include <cstring>
#include <iostream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::cerr << "title_probe question|message|wide TITLE\n";
        return 2;
    }
    pultora::ui::useDialogFont();
    const QString title = QString::fromUtf8(argv[2]);
    pultora::ui::WidgetPrompter prompter;
    if (std::strcmp(argv[1], "question") == 0) {
        pultora::InputRequest r;
        r.prompt = "Number:";
        r.title = pultora::codepage::toWindows1252(title);
        r.caption1 = "OK";
        r.caption2 = "Cancel";
        prompter.Show_Input(r);
        return 0;
    }
    if (std::strcmp(argv[1], "message") == 0) {
        prompter.MsgBox("The import is finished.", pultora::Msg::OkOnly, pultora::codepage::toWindows1252(title));
        return 0;
    }
    QWidget window;
    window.setWindowTitle(title);
    window.resize(1000, 60);
    window.show();
    return app.exec();
}
