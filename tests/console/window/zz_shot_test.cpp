/*
 * Fills a loaded main window with sample calls, labels and list rows and saves a picture of it to
 * the path in SHOT_OUT. Nothing is asserted; the picture is meant to be looked at.
 */
#include "WindowFixture.h"
#include "platform/ui/KuvListBox.h"
#include "platform/ui/ListControl.h"
#include <QApplication>
#include "console/core/CallBar.h"
#include <QScreen>
using namespace pultora;
using namespace pultora::testing;
class Shot : public WindowFixture {};
TEST_F(Shot, Take)
{
    // With SHOT_LANG unset the name is empty and the open fails, so the language file stays as it
    // was. The replacement has to be written before the window loads.
    QFile lang(QString::fromLocal8Bit(qgetenv("SHOT_LANG")));
    if (lang.open(QIODevice::ReadOnly)) writeFile(appDir.filePath("Language/English.dll"), lang.readAll());
    auto w = makeWindow();
    w->Form_Load();
    w->setDisplayLine(0, "Amt 1   14:07");
    w->setDisplayLine(1, "210 Miller");
    w->setStatusLabel(0, "0301234567 ACME Corp");
    w->setStatusLabel(2, "Port 12 - Reception");
    w->setStatusLine("Ready");
    w->setIndicatorVisible(2, true); w->setIndicatorVisible(5, true); w->setIndicatorVisible(6, true);
    w->callBar().addEntry(1, "A17", "0301234567 - ACME Corp", 0);
    w->callBar().addEntry(1, "A18", "215 - Smith --> 210 - Miller - busy", 1);
    w->callBar().addEntry(2, "P1", "0897654 Parker  -> back soon", 4);
    // Tabs separate the columns, and an empty field keeps its place.
    w->roListBox1().addRow("Miller, Anna\tACME\t210\t0171 555\t\tanna@acme.example");
    w->roListBox1().addRow("Smith, John\tGlobex\t215\t\t030 777\tjs@globex.example");
    QApplication::processEvents();
    w->grab().save(QString::fromLocal8Bit(qgetenv("SHOT_OUT")));
}
