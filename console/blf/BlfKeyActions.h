#pragma once
// What a click on a BLF key does: it dials the key's number, or picks up the
// call ringing at that extension when the key shows the called colour; the
// right button alone records the key and pops up the BLF key menu.
#include <QByteArray>
#include <QPoint>

namespace pultora {

class BlfPages;
class ConsoleCore;
class LinkCommands;
struct BlfEditContext;

class BlfKeyActions {
public:
    BlfKeyActions(ConsoleCore& core, BlfPages& pages, LinkCommands& link, BlfEditContext& context)
        : m_core(core), m_pages(pages), m_link(link), m_context(context) {}

    // page 1 or 2, the key's index on it.
    void BT_BLF_Click(int page, int index);
    // button: 1 left, 2 right; shift: Shift 1, Ctrl 2, Alt 4. at: where the menu opens.
    void BT_BLF_MouseDown(int page, int index, int button, int shift, const QPoint& at);

private:
    ConsoleCore& m_core;
    BlfPages& m_pages;
    LinkCommands& m_link;
    BlfEditContext& m_context;
};

} // namespace pultora
