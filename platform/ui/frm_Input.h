#pragma once

#include "platform/prompt/Prompter.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pultora::ui {

// The modal one-line input dialog: prompt LblPrompt, field inTxt, confirm
// button Command1_0 (also Enter), cancel button Command1_1 (also Escape).
// A request's check may refuse a confirmed text: the dialog then stays open
// with it.
class frm_Input : public QDialog {
    Q_OBJECT
public:
    explicit frm_Input(QWidget* parent = nullptr);

    // Sets captions, prompt, preset text, length limit and position of a request.
    void apply(const InputRequest& request);
    // What the operator confirmed: the field's text after confirm, else empty.
    QByteArray Input_Result() const;
    // The same as typed.
    QString Input_Text() const { return m_result; }

    QLabel* LblPrompt;
    QLineEdit* inTxt;
    QPushButton* Command1[2];

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString m_result;
    std::function<bool(const QString&)> m_accepts;
    // The edges of the request in pixels, when given.
    std::optional<int> m_top;
    std::optional<int> m_left;
};

// Shows the dialog modally and answers the confirmed text, or empty.
QByteArray Show_Input(const InputRequest& request, QWidget* parent = nullptr);
QString Show_InputText(const InputRequest& request, QWidget* parent = nullptr);

}
