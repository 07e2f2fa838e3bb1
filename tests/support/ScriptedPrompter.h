#pragma once

#include "platform/prompt/Prompter.h"

#include <QList>
#include <QQueue>
#include <functional>

namespace pultora {

// The prompter of tests: answers from a script and records every prompt.
// Without a scripted answer a message box answers its cautious button
// (Ok for OkOnly, No for YesNo, Abort for AbortRetryIgnore, else Cancel),
// the input and file dialogs answer the empty text. An input answer the
// request's check refuses keeps the dialog open for the next answer.
class ScriptedPrompter : public Prompter {
public:
    struct Prompt {
        enum Kind { Message, Input, OpenFile, Beep } kind = Message;
        QByteArray text;      // message text, input prompt or file dialog title
        QString shownText;    // a message text as the box shows it
        QByteArray caption;   // message caption, input title or file filter
        int style = 0;        // message box style
        InputRequest input;   // the whole input request
        QString folder;       // the file dialog's initial folder
    };

    void answerMsg(int answer) { m_msg.enqueue(answer); }
    // An answer as Windows-1252 bytes, or as typed.
    void answerInput(const QByteArray& text) { m_input.enqueue(codepage::fromWindows1252(text)); }
    void answerInputText(const QString& text) { m_input.enqueue(text); }
    void answerFile(const QString& path) { m_file.enqueue(path); }

    int MsgBox(const QByteArray& text, int style, const QByteArray& caption) override;
    int MsgBoxText(const QString& text, int style, const QByteArray& caption) override;
    QByteArray Show_Input(const InputRequest& request) override;
    QString Show_InputText(const InputRequest& request) override;
    QString Open_FileDialog(const QByteArray& title, const QByteArray& filter,
                            const QString& initialFolder) override;
    void Beep() override;

    int beeps() const;
    QList<Prompt> prompts;
    // Runs while a dialog is "open", before it answers: what a handler would
    // do inside the dialog's nested event loop.
    std::function<void(const Prompt&)> whileOpen;

private:
    void opened(const Prompt& p);
    QQueue<int> m_msg;
    QQueue<QString> m_input;
    QQueue<QString> m_file;
};

}
