/*
 * Declares the Prompter whose questions are modal Qt dialogs: each of these calls returns only
 * when the operator has answered or closed the dialog, while Beep just sounds and asks nothing.
 */
#pragma once

#include "platform/prompt/Prompter.h"

namespace pultora::ui {

// The program's prompter: Qt dialogs over the active window.
class WidgetPrompter : public Prompter {
public:
    int MsgBox(const QByteArray& text, int style, const QByteArray& caption) override;
    int MsgBoxText(const QString& text, int style, const QByteArray& caption) override;
    QByteArray Show_Input(const InputRequest& request) override;
    QString Show_InputText(const InputRequest& request) override;
    QString Open_FileDialog(const QByteArray& title, const QByteArray& filter,
                            const QString& initialFolder) override;
    void Beep() override;
};

}
