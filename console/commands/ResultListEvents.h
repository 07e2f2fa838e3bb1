#pragma once
// The result list's events: the current row becomes the item position, a
// double click dials the row's phone number, the right button fills the
// phone-book menu from the selected row and pops it up, a heading click
// sorts by its column.
#include <QObject>

namespace pultora {

class LinkCommands;
class frm_main;

class ResultListEvents : public QObject {
    Q_OBJECT
public:
    ResultListEvents(frm_main& window, LinkCommands& link);

    void ItemEvent(int index);
    void DoubleClick();
    void MouseButton(int button);
    void ColumnClick(int column);

private:
    frm_main& m_window;
    LinkCommands& m_link;
};

} // namespace pultora
