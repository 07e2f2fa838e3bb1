#pragma once
// The about window: the main window's caption, the legal notice and the
// build numbers. A click on its picture asks to switch the trace.
#include "console/service/ProgramVersion.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace pultora {

class ConsoleCore;

class frm_about : public QDialog {
    Q_OBJECT
public:
    frm_about(ConsoleCore& core, QWidget* mainWindow, ProgramVersion version = ProgramVersion::current());

    // Fills the texts from the main window and the language in use, and
    // places the window beside the main window's top-left corner.
    void Form_Load();
    void Command1_Click();
    void Picture2_Click();

    QLabel* Label1() const { return m_label1; }
    QGroupBox* Frame1() const { return m_frame1; }
    QLabel* lbl_legal() const { return m_legal; }
    QLabel* lbl_version() const { return m_version; }
    QLabel* Picture2() const { return m_picture; }
    QPushButton* Command1() const { return m_command1; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ConsoleCore& m_core;
    QWidget* m_main;
    ProgramVersion m_programVersion;
    QLabel* m_label1;
    QGroupBox* m_frame1;
    QLabel* m_legal;
    QLabel* m_version;
    QLabel* m_picture;
    QPushButton* m_command1;
};

} // namespace pultora
