/*
 * Makes the ten indicator pictures clickable without a label class of their own. The constructor
 * tags each picture with its index and installs this object as event filter; a completed left
 * click then reads the tag and sends the matching command through LinkCommands. The feature codes
 * are looked up at the click, not kept.
 */
#include "console/commands/IndicatorButtons.h"

#include "console/commands/LinkCommands.h"
#include "console/window/frm_main.h"

#include <QLabel>
#include <QMouseEvent>

namespace pultora {

IndicatorButtons::IndicatorButtons(frm_main& window, LinkCommands& link) : m_link(link)
{
    // The pictures are found by object name, so they must exist before this runs; a missing one is
    // skipped.
    for (int i = 0; i < 10; ++i)
        if (QLabel* pic = window.findChild<QLabel*>(QStringLiteral("Lm_Pic_%1").arg(i))) {
            pic->setProperty("Lm_Pic_index", i);
            pic->installEventFilter(this);
        }
}

bool IndicatorButtons::eventFilter(QObject* watched, QEvent* event)
{
    // A click: the left button released over the picture it went down on.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        auto* pic = qobject_cast<QWidget*>(watched);
        // Qt sends the release to the widget that took the press, even when the pointer has left
        // it. The test against the picture's own rectangle lets the operator cancel by dragging
        // off.
        if (pic && me->button() == Qt::LeftButton && pic->rect().contains(me->position().toPoint()))
            Lm_Pic_Click(pic->property("Lm_Pic_index").toInt());
    }
    // The event is only watched, not consumed, so the label still receives it.
    return QObject::eventFilter(watched, event);
}

void IndicatorButtons::Lm_Pic_Click(int index)
{
    // Most pictures send a feature code through the checked dialling; 1 uses the attendant command
    // and 4 a request without a code.
    switch (index) {
    case 0: m_link.Sende_Wahl_Check(m_link.FeatureCode(K14_FEAT_CALLBACK_GET)); break;
    case 1: m_link.Sende_Att_Cmd(m_link.FeatureCode(K50_FEAT_XCONT_RECVD_INFO_READ)); break;
    case 2: m_link.Sende_Wahl_Check(m_link.FeatureCode(K03_FEAT_CFU_OFF)); break;
    case 3: m_link.Sende_Wahl_Check(m_link.FeatureCode(K28_FEAT_CLIR_OFF)); break;
    case 4: m_link.Sende_Charge_Req(); break;
    case 5: m_link.Sende_Wahl_Check(m_link.FeatureCode(K07_FEAT_NS_OFF)); break;
    case 7: m_link.Sende_Wahl_Check(m_link.FeatureCode(K05_FEAT_CONF_OFF)); break;
    case 8: m_link.Sende_Wahl_Check(m_link.FeatureCode(K30_FEAT_SCW_OFF)); break;
    case 9: m_link.Sende_Wahl_Check(m_link.FeatureCode(K32_FEAT_SILENT_CALL_OFF)); break;
    default: break; // 6: the console-server indicator
    }
}

} // namespace pultora
