/*
 * Turns the program's prompts into modal Qt dialogs over the active window. Message boxes go
 * through showMessage, which reads buttons, icon and default button out of one style number and
 * translates the clicked button back into an Msg answer. Text input is handed to the free
 * functions of frm_Input, and file selection to a QFileDialog set up by the file dialog backend.
 * Byte texts pass through screenText before Qt sees them.
 */
#include "platform/ui/WidgetPrompter.h"

#include "platform/filedialog/FileDialogText.h"
#include "platform/filedialog/QtFileDialogBackend.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/TitleRoom.h"
#include "platform/ui/WindowKind.h"
#include "platform/ui/frm_Input.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <algorithm>

namespace pultora::ui {

namespace {

// Pairs a Qt button with the Msg answer it stands for, so that one list serves both to build the
// box and to read its result.
struct ButtonSpec {
    QMessageBox::StandardButton button;
    int answer;
};

// The order matters: the default button is picked by its index in this list, and the last entry is
// the answer of a closed box that has no Cancel. A button value without a case gives a lone OK.
QList<ButtonSpec> buttonsOf(int style)
{
    using B = QMessageBox;
    switch (style & Msg::ButtonsMask) {
    case Msg::OkCancel: return {{B::Ok, Msg::Ok}, {B::Cancel, Msg::Cancel}};
    case Msg::AbortRetryIgnore: return {{B::Abort, Msg::Abort}, {B::Retry, Msg::Retry}, {B::Ignore, Msg::Ignore}};
    case Msg::YesNoCancel: return {{B::Yes, Msg::Yes}, {B::No, Msg::No}, {B::Cancel, Msg::Cancel}};
    case Msg::YesNo: return {{B::Yes, Msg::Yes}, {B::No, Msg::No}};
    case Msg::RetryCancel: return {{B::Retry, Msg::Retry}, {B::Cancel, Msg::Cancel}};
    default: return {{B::Ok, Msg::Ok}};
    }
}

QMessageBox::Icon iconOf(int style)
{
    switch (style & Msg::IconMask) {
    case Msg::Critical: return QMessageBox::Critical;
    case Msg::Question: return QMessageBox::Question;
    case Msg::Exclamation: return QMessageBox::Warning;
    case Msg::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int showMessage(const QString& text, int style, const QByteArray& caption)
{
    QMessageBox box(iconOf(style), screenText(caption), text, QMessageBox::NoButton,
                    QApplication::activeWindow(), windowFlagsOf(WindowKind::FixedDialog));
    keepUnminimised(&box);
    box.setObjectName(QStringLiteral("MsgBox"));
    const QList<ButtonSpec> specs = buttonsOf(style);
    for (const auto& s : specs)
        box.addButton(s.button);
    // The box sizes itself to its layout's minimum: a row of its own as wide
    // as the frame needs to show the whole title.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const QMargins m = grid->contentsMargins();
        // titleRoom gives the whole inner width of the window, while the spacer lies inside the
        // grid's margins, so these come off; max keeps a short title from giving a negative width.
        const int room = std::max(0, titleRoom(box.windowTitle(), box.font()) - m.left() - m.right());
        // A new row below the existing ones, across all columns and without height, widens the box
        // and leaves its contents where they are. The grid takes ownership of the spacer.
        grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    // Counts from 0 in the order of buttonsOf. A third button asked of a Yes/No box gives index 2
    // with a size of 2, so no default is set and Qt chooses.
    const int defaultIndex = (style & Msg::DefaultButton3) ? 2 : (style & Msg::DefaultButton2) ? 1 : 0;
    if (defaultIndex < specs.size())
        box.setDefaultButton(specs[defaultIndex].button);
    box.exec();
    // With no clicked button this is NoButton, which matches no entry, and the code below picks
    // the answer.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& s : specs)
        if (s.button == clicked)
            return s.answer;
    // Closed without a button: the answer a closed box gives.
    for (const auto& s : specs)
        if (s.answer == Msg::Cancel)
            return Msg::Cancel;
    // Reached only without a Cancel button: a lone OK answers Ok, Yes/No answers No, and
    // Abort/Retry/Ignore answers Ignore.
    return specs.size() == 1 ? Msg::Ok : specs.last().answer;
}

} // namespace

int WidgetPrompter::MsgBox(const QByteArray& text, int style, const QByteArray& caption)
{
    return showMessage(screenText(text), style, caption);
}

int WidgetPrompter::MsgBoxText(const QString& text, int style, const QByteArray& caption)
{
    return showMessage(text, style, caption);
}

QByteArray WidgetPrompter::Show_Input(const InputRequest& request)
{
    // The ui:: is needed, as the member of the same name hides the free function here.
    return ui::Show_Input(request, QApplication::activeWindow());
}

QString WidgetPrompter::Show_InputText(const InputRequest& request)
{
    return ui::Show_InputText(request, QApplication::activeWindow());
}

QString WidgetPrompter::Open_FileDialog(const QByteArray& title, const QByteArray& filter,
                                        const QString& initialFolder)
{
    // The settings tool's dialog: Qt's own, whose patterns match without
    // regard to case ("*.CSV" shows "book.csv") and which shows each filter's
    // description once. A platform dialog may do neither.
    filedialog::FileDialogRequest request;
    request.rules = filedialog::RulesFor(filedialog::DialogMode::Open, filedialog::Flags::FileMustExist);
    request.filters = filedialog::FilterPairs(screenText(filter));
    request.initDir = initialFolder;
    request.title = screenText(title);
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("OpenFileDialog"));
    filedialog::QtFileDialogBackend::Configure(dialog, request);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty string for an empty list, the same answer as a cancelled dialog.
    return dialog.selectedFiles().value(0);
}

void WidgetPrompter::Beep()
{
    QApplication::beep();
}

}
