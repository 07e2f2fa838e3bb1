#pragma once
// The feature indicator pictures Lm_Pic_0 to Lm_Pic_9: a click switches the
// feature they show off (or reads the received info, asks for the charges).
#include <QObject>

namespace pultora {

class LinkCommands;
class frm_main;

class IndicatorButtons : public QObject {
    Q_OBJECT
public:
    IndicatorButtons(frm_main& window, LinkCommands& link);

    void Lm_Pic_Click(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LinkCommands& m_link;
};

} // namespace pultora
