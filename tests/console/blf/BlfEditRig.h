#pragma once
// The BLF rig with everything the operator edits keys with: the key menu's
// commands on the real key editor, the port-list window, the key actions, and
// the link commands of a console whose link is a recording softphone port
// (every message it sends lands in link.log as spaced hex).
#include "BlfRig.h"

#include "console/window/BlfEditContext.h"
#include "console/blf/BlfKeyActions.h"
#include "console/blf/BlfKeyEditing.h"
#include "console/blf/BlfKeyFile.h"
#include "console/blf/BlfPortList.h"
#include "console/blf/frm_import.h"
#include "console/intake/Intake.h"
#include "console/commands/BlfKeyCommands.h"
#include "console/commands/CommLinkCommands.h"
#include "tests/console/protocol/LinkFakes.h"
#include "platform/com/ComDispatch.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QListWidget>

namespace blf_test {

struct BlfEditRig : BlfRig {
    pultora::test::LinkFixture link;
    pultora::Intake intake{link.comm, {appDir.filePath("Port.cfg"), appDir.filePath("NetState.idx"),
                                       appDir.filePath("Statistic.txt"), [] { return QDateTime::currentDateTime(); }}};
    pultora::CommLinkCommands commands{link.comm, intake.ports};
    pultora::BlfEditContext context;
    bool importCopyMode = false;
    std::unique_ptr<pultora::BlfPortList> portList;
    std::unique_ptr<pultora::BlfKeyEditing> editor;
    std::unique_ptr<pultora::BlfKeyActions> actions;
    std::unique_ptr<pultora::BlfKeyCommands> menu;

    ~BlfEditRig()
    {
        portList.reset();
        if (pages)
            pages->keyActions = nullptr;
    }

    // Page 1 with count keys, open; the key file as given before it opens.
    pultora::frm_Blf* openPage(int count, const QByteArray& keyFileBytes = QByteArray())
    {
        if (!keyFileBytes.isEmpty())
            keyFile(keyFileBytes);
        setting("Blf1", "BLF_Show", "1");
        setting("Blf1", "Totalcount", QByteArray::number(count));
        make();
        main->BuildMenues();
        portList = std::make_unique<pultora::BlfPortList>(*core, registry, state.PortTable, importCopyMode);
        editor = std::make_unique<pultora::BlfKeyEditing>(*core, *pages, *portList);
        actions = std::make_unique<pultora::BlfKeyActions>(*core, *pages, commands, context);
        pages->keyActions = actions.get();
        menu = std::make_unique<pultora::BlfKeyCommands>(*core, commands, *editor, context, importCopyMode);
        pages->Show_BLF_Forms();
        return page(1);
    }

    // What the right button on key i of page 1 records, without the menu.
    void rightClick(int i) { actions->BT_BLF_MouseDown(1, i, 2, 0, QPoint()); }
    // The key menu's command on key i of page 1, as the operator reaches it.
    void command(int i, int16_t item)
    {
        rightClick(i);
        menu->Pop_BLF_Function(item);
    }

    QByteArray entry(int i) const { return pultora::readBlfKeyEntry(*core, "BLF1", i); }
    QString caption(int i) const { return key(1, i)->property("Caption").toString(); }
    QString toolTip(int i) const { return page(1)->BT_BLF(i)->toolTipText(); }
    bool underlined(int i) const { return key(1, i)->property("FontUnderline").toBool(); }
    QByteArray number(int i) const { return pages->keys(1).at(i); }
    QList<QByteArray> sent()
    {
        QList<QByteArray> hex;
        for (const QByteArray& e : link.take())
            if (!e.startsWith("format "))
                hex << e;
        return hex;
    }
};

// A key file of one 50-key page: key i holds number 200 + i and name Ni; the
// entry beyond the page (50) holds 999 Outside.
inline QByteArray fiftyKeys()
{
    QByteArray f = "[BLF1]\r\n";
    for (int i = 0; i < 50; ++i)
        f += QByteArray::number(i) + "=" + QByteArray::number(200 + i) + "\x7FN" + QByteArray::number(i) + "\r\n";
    f += "50=999\x7FOutside\r\n";
    return f;
}
inline QByteArray keyOf(int i) { return QByteArray::number(200 + i) + "\x7FN" + QByteArray::number(i); }

} // namespace blf_test
