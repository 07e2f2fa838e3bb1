#pragma once
// A BLF key page: frm_Blf1 (page 1) and frm_Blf2 (page 2) are two instances
// of this class. A top-level window of its own (not owned by the main window,
// so it can stay on the screen while the main window is minimised) with a
// grid of styled buttons BT_BLF_i made through the component host; it builds
// the grid from its settings section, places and sizes itself, saves its
// place when it unloads, and passes its keystrokes to the main window.
#include "platform/ui/WindowResizer.h"

#include <QByteArray>
#include <QMargins>
#include <QPointer>
#include <QSize>
#include <QVector>
#include <QWidget>
#include <memory>

class ComContainer;
class ComControlSite;

namespace pultora {

class BlfPages;

class frm_Blf : public QWidget {
    Q_OBJECT
public:
    // page: 1 or 2.
    frm_Blf(BlfPages& pages, int page);
    ~frm_Blf() override;

    int page() const { return m_page; }
    // "Blf1" / "Blf2" as the page reads its settings; "BLF1" / "BLF2" as it writes them.
    QByteArray readSection() const;
    QByteArray writeSection() const;

    // The page's events. A load while the console shuts down builds nothing;
    // the shown flag is set only once the page is built and labelled.
    void Form_Load();
    void Form_Unload();
    void Form_Resize();

    void Load_BLF_Form(const QByteArray& section);
    void Build_BLF_Keys(const QByteArray& section);
    void Save_BLF_Pos(const QByteArray& section);

    // Keys that exist; BT_BLF(i) is null beyond them.
    int keyCount() const { return int(m_keys.size()); }
    ComControlSite* BT_BLF(int i) const;
    QWidget* keyWidget(int i) const;
    bool isUnloaded() const { return m_unloaded; }
    // THBResize1: attached, a change of the window's size scales the keys
    // from the size the window and its keys have at the moment of attaching.
    void setResizerAttached(bool attached);
    bool resizerAttached() const { return m_resizer.attached(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Still the page the walk began on: not unloaded, not deleted.
    static bool alive(const QPointer<frm_Blf>& page) { return page && !page->m_unloaded; }
    void addKey0();
    // Passes the key's click and mouse-button events on to the key actions.
    void watchKey(ComControlSite* key, int index);
    bool keyEvent(QKeyEvent* event);
    void setOuterSize(int widthTwips, int heightTwips);

    BlfPages& m_pages;
    int m_page;
    std::unique_ptr<ComContainer> m_form;
    QVector<QPointer<ComControlSite>> m_keys;
    ui::WindowResizer m_resizer;
    bool m_loaded = false;
    bool m_unloaded = false;

    // What the load asked for, so that an unchanged window saves the very
    // values it was given, whatever frame the window manager put around it.
    struct Placed {
        bool hasPos = false;
        QPoint pos;          // pixels, as moved to
        double left = 0, top = 0;
        bool hasSize = false;
        QSize clientSize;    // pixels, as resized to
        double width = 0, height = 0;
    } m_placed;
};

} // namespace pultora
