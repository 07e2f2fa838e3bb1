#include "platform/ui/frm_Input.h"

#include "platform/ui/ScreenText.h"
#include "platform/ui/TitleRoom.h"
#include "platform/ui/WindowKind.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace pultora::ui {

namespace {
// The telephone's display cannot show these: the 24-character info text refuses them.
const QString kRefused = QStringLiteral(u"ÄÖÜäöüß");

int twipsToPixels(int twips, const QWidget* w)
{
    const double dpi = w->logicalDpiX() > 0 ? w->logicalDpiX() : 96;
    return static_cast<int>(twips * dpi / 1440.0);
}
}

frm_Input::frm_Input(QWidget* parent) : QDialog(parent, windowFlagsOf(WindowKind::FixedDialog))
{
    setObjectName(QStringLiteral("frm_Input"));
    LblPrompt = new QLabel(this);
    LblPrompt->setObjectName(QStringLiteral("LblPrompt"));
    LblPrompt->setWordWrap(true);
    inTxt = new QLineEdit(this);
    inTxt->setObjectName(QStringLiteral("inTxt"));
    inTxt->installEventFilter(this);
    for (int i = 0; i < 2; ++i) {
        Command1[i] = new QPushButton(this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
    }
    Command1[0]->setDefault(true);
    connect(Command1[0], &QPushButton::clicked, this, [this] {
        const QString typed = inTxt->text();
        if (!typed.isEmpty() && m_accepts && !m_accepts(typed)) {
            // Refused: the operator mends the text or cancels.
            inTxt->setFocus();
            return;
        }
        m_result = typed;
        accept();
    });
    connect(Command1[1], &QPushButton::clicked, this, [this] {
        m_result.clear();
        reject();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1[0]);
    buttons->addWidget(Command1[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblPrompt);
    layout->addWidget(inTxt);
    layout->addLayout(buttons);
    // A fixed dialog whose size is its contents'.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    keepUnminimised(this);
}

void frm_Input::apply(const InputRequest& r)
{
    m_result.clear();
    m_accepts = r.accepts;
    setWindowTitle(screenText(r.title));
    // The dialog takes the size its layout asks for: the field asks for the
    // width the frame needs to show the whole title.
    const QMargins m = layout()->contentsMargins();
    inTxt->setMinimumWidth(std::max(0, titleRoom(windowTitle(), font()) - m.left() - m.right()));
    LblPrompt->setText(screenText(r.prompt));
    inTxt->setMaxLength(r.maxLength > 0 ? r.maxLength : 32767);
    inTxt->setText(r.defaultTextTyped.isEmpty() ? screenText(r.defaultText) : r.defaultTextTyped);
    inTxt->selectAll();
    Command1[0]->setText(screenText(r.caption1));
    Command1[1]->setText(screenText(r.caption2));
    m_top.reset();
    m_left.reset();
    if (r.top > 0)
        m_top = twipsToPixels(r.top, this);
    if (r.left > 0)
        m_left = twipsToPixels(r.left, this);
    if (m_top && m_left)
        move(*m_left, *m_top);
    // With only one edge given, the other one is the default place's, which
    // the dialog takes only when it is shown (showEvent).
}

bool frm_Input::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == inTxt && event->type() == QEvent::KeyPress && inTxt->maxLength() == 24) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        for (QChar c : typed) {
            if (kRefused.contains(c))
                return true;   // the key is discarded
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frm_Input::showEvent(QShowEvent* event)
{
    // The base class puts a dialog that was not moved at its default place.
    QDialog::showEvent(event);
    if (m_top.has_value() != m_left.has_value())
        move(m_left.value_or(x()), m_top.value_or(y()));
    inTxt->setFocus();
}

QByteArray frm_Input::Input_Result() const { return bytesFromScreen(m_result); }

QByteArray Show_Input(const InputRequest& request, QWidget* parent)
{
    return bytesFromScreen(Show_InputText(request, parent));
}

QString Show_InputText(const InputRequest& request, QWidget* parent)
{
    frm_Input dialog(parent);
    dialog.apply(request);
    dialog.exec();
    return dialog.Input_Text();
}

}
