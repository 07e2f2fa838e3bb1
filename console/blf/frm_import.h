#pragma once
// The port-list window: every port of the port table that has a number, one
// line each (number, tab, name), kept in text order without regard to case.
// The operator selects lines, presses the copy button, and the next paste on
// a BLF key takes the selected lines. Its place lives in section Import.
#include <QByteArray>
#include <QPoint>
#include <QWidget>
#include <memory>

class ComContainer;
class ComControlSite;
class ComEventSink;
class ComRegistry;
class QListWidget;

namespace pultora {

class ConsoleCore;
class PortRecords;

class frm_import : public QWidget {
    Q_OBJECT
public:
    // importCopyMode: the console's flag that the copy button sets; it
    // outlives the window.
    frm_import(ConsoleCore& core, ComRegistry& registry, const PortRecords& ports, bool& importCopyMode,
               QWidget* owner);
    ~frm_import() override;

    // Places the window, gives it its texts and fills the list once.
    void Form_Load();
    // Saves the place; the window goes away once control is back in the event loop.
    void Form_Unload();
    void CopyButton_Click();
    bool isUnloaded() const { return m_unloaded; }

    QListWidget& List1() const { return *m_list; }
    ComControlSite* CopyButton() const;
    // The bytes of line row (number, tab, name); empty beyond the list.
    QByteArray line(int row) const;
    // Adds a line at its place in the list's order.
    void addLine(const QByteArray& line);
    // The list's order: text compared byte by byte, letters without regard to case.
    static bool lessThan(const QByteArray& a, const QByteArray& b);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ConsoleCore& m_core;
    const PortRecords& m_ports;
    bool& m_importCopyMode;
    std::unique_ptr<ComContainer> m_form;
    ComControlSite* m_copyButton = nullptr;
    ComEventSink* m_copyClick = nullptr;
    QListWidget* m_list = nullptr;
    bool m_loaded = false;
    bool m_unloaded = false;
    // Where the load put the window, so that an unmoved window saves the very values it was given.
    QPoint m_placedAt;
    double m_left = 0, m_top = 0;
};

} // namespace pultora
