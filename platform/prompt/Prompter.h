#pragma once

#include "platform/codepage/Cp1252.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace pultora {

// Buttons, icon and default of a message box, combined with "|" as the
// console has always passed them (the numbers are those of the stored answers).
namespace Msg {
enum Style : int {
    OkOnly = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
};
enum Answer : int { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
inline constexpr int ButtonsMask = 0x0F;
inline constexpr int IconMask = 0x70;
}

// One request of the modal one-line input dialog.
struct InputRequest {
    QByteArray prompt;
    QByteArray title;
    QByteArray defaultText;
    // A preset text as the operator typed it earlier, every letter kept; the
    // field shows it in place of defaultText when it is not empty.
    QString defaultTextTyped;
    int top = 0;             // twips; applied only when > 0
    int left = 0;            // twips; applied only when > 0
    QByteArray caption1;     // confirm button
    QByteArray caption2;     // cancel button
    int maxLength = 0;       // 0: no limit; 24 also refuses umlauts and sharp s
    // Asked when the operator confirms a text that is not empty: false keeps
    // the dialog open with the text (the check has told the operator why).
    std::function<bool(const QString& typed)> accepts;
};

// Every question and message to the operator. Texts are bytes (Windows-1252);
// the implementation turns them into screen text. The program's implementation
// shows Qt dialogs (platform/ui); tests script the answers.
class Prompter {
public:
    virtual ~Prompter() = default;

    // A modal message box; returns one of Msg::Answer.
    virtual int MsgBox(const QByteArray& text, int style, const QByteArray& caption) = 0;
    // The same box with its text shown letter for letter: for a message that
    // names what the operator typed or stored (an address, a name), which
    // Windows-1252 could turn into another text.
    virtual int MsgBoxText(const QString& text, int style, const QByteArray& caption)
    {
        return MsgBox(codepage::toWindows1252(text), style, caption);
    }

    // The modal one-line input dialog; the confirmed text, or empty on cancel/close.
    virtual QByteArray Show_Input(const InputRequest& request) = 0;
    // The same dialog, answering the text as typed, every character kept:
    // for texts that go where Windows-1252 would lose letters (a search in a
    // phone book, a name the operator must be told cannot be stored).
    virtual QString Show_InputText(const InputRequest& request)
    {
        return codepage::fromWindows1252(Show_Input(request));
    }

    // The open-file dialog; the chosen full path, or empty when cancelled.
    // filter: pairs of description and pattern separated by "|".
    virtual QString Open_FileDialog(const QByteArray& title, const QByteArray& filter,
                                    const QString& initialFolder) = 0;

    // The short warning sound of a command that has nothing to do.
    virtual void Beep() = 0;
};

}
