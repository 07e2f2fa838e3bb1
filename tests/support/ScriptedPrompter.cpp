/*
 * Each dialog call builds a Prompt and hands it to opened(), which records it and runs whileOpen;
 * only then is the answer taken from the queue of its kind. A whileOpen handler can therefore
 * still script the answer to the very dialog it runs in. The byte variants convert and forward to
 * the text variants, so each dialog is recorded once.
 */
#include "tests/support/ScriptedPrompter.h"

namespace pultora {

namespace {
int cautiousAnswer(int style)
{
    // The mask drops whatever else the style carries, so the button set alone decides.
    switch (style & Msg::ButtonsMask) {
    case Msg::OkOnly: return Msg::Ok;
    case Msg::YesNo: return Msg::No;
    case Msg::AbortRetryIgnore: return Msg::Abort;
    default: return Msg::Cancel;
    }
}
}

void ScriptedPrompter::opened(const Prompt& p)
{
    prompts.append(p);
    if (whileOpen)
        whileOpen(p);
}

int ScriptedPrompter::MsgBox(const QByteArray& text, int style, const QByteArray& caption)
{
    return MsgBoxText(codepage::fromWindows1252(text), style, caption);
}

int ScriptedPrompter::MsgBoxText(const QString& text, int style, const QByteArray& caption)
{
    Prompt p;
    p.kind = Prompt::Message;
    p.text = codepage::toWindows1252(text);
    p.shownText = text;
    p.caption = caption;
    p.style = style;
    opened(p);
    return m_msg.isEmpty() ? cautiousAnswer(style) : m_msg.dequeue();
}

QByteArray ScriptedPrompter::Show_Input(const InputRequest& request)
{
    return codepage::toWindows1252(Show_InputText(request));
}

QString ScriptedPrompter::Show_InputText(const InputRequest& request)
{
    Prompt p;
    p.kind = Prompt::Input;
    p.text = request.prompt;
    p.caption = request.title;
    p.input = request;
    opened(p);
    // A refused text leaves the dialog open: the next answer is what the
    // operator confirms in it then (none: the dialog is cancelled).
    for (;;) {
        // With "x" and "12" queued and a check that takes digits only, "x" is used up and "12"
        // returned, under one recorded prompt. An empty answer ends the loop unchecked.
        const QString answer = m_input.isEmpty() ? QString() : m_input.dequeue();
        if (answer.isEmpty() || !request.accepts || request.accepts(answer))
            return answer;
    }
}

QString ScriptedPrompter::Open_FileDialog(const QByteArray& title, const QByteArray& filter,
                                          const QString& initialFolder)
{
    Prompt p;
    p.kind = Prompt::OpenFile;
    p.text = title;
    p.caption = filter;
    p.folder = initialFolder;
    opened(p);
    return m_file.isEmpty() ? QString() : m_file.dequeue();
}

void ScriptedPrompter::Beep()
{
    Prompt p;
    p.kind = Prompt::Beep;
    // A beep waits for no answer, so it bypasses opened() and whileOpen does not run.
    prompts.append(p);
}

int ScriptedPrompter::beeps() const
{
    int n = 0;
    for (const auto& p : prompts)
        n += p.kind == Prompt::Beep;
    return n;
}

}
