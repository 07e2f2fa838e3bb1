#pragma once
// The console's two BLF key pages and everything they share: the key-number
// tables of both pages, opening, showing, hiding and closing the pages, the
// captions from the key file, the bold setting, and the painting of line
// states on the keys and on the main window's speed button (the painter the
// message intake calls after it recorded a state).
#include "console/blf/BlfKeyTable.h"
#include "console/blf/BlfPaint.h"
#include "console/intake/BlfPainter.h"
#include "console/core/StepEvents.h"

#include <QByteArray>
#include <QMargins>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>

class ComRegistry;
class QObject;
class QWidget;

namespace pultora {

class BlfKeyActions;
class BlfStatus;
class ConsoleCore;
class frm_Blf;
class frm_main;

class BlfPages : public BlfPainter {
public:
    // status: the intake's line states (NetState.idx and the port table);
    // registry: where the key controls come from.
    BlfPages(ConsoleCore& core, BlfStatus& status, ComRegistry& registry);
    ~BlfPages() override;
    BlfPages(const BlfPages&) = delete;
    BlfPages& operator=(const BlfPages&) = delete;

    // Hooks the console sets while their targets are there (null otherwise):
    // the main window the pages pass their keys to and take ListRows, the
    // work area, the speed button and the indicator pictures from; and what
    // a click or the right button on a key does (nothing while unset).
    QPointer<frm_main> mainWindow;
    BlfKeyActions* keyActions = nullptr;

    ConsoleCore& core() const { return m_core; }
    ComRegistry& registry() const { return m_registry; }
    // Keys per column (at least 25) and the work area's width in twips.
    int ListRows() const;
    double WorkAreaWidth() const;

    // Page 1 or 2: its shown flag (Blf1Shown, Blf2Shown), its key table
    // (Blf1_Keys, Blf2_Keys) and its window while loaded (else null).
    bool& shownFlag(int page);
    BlfKeyTable& keys(int page);
    // The table of a key-file section in any case: "BLF1" page 1, anything else page 2.
    BlfKeyTable& keysOf(const QByteArray& section);
    frm_Blf* page(int page) const;

    // --- the pages
    void Show_BLF_Forms();
    void Set_BLF_Bold();
    void unloadPage(int page);
    // Hides or shows a loaded page without unloading it (the main window minimised or restored).
    void setPageOnScreen(int page, bool shown);
    void Load_BLF_Captions(frm_Blf& page, const QByteArray& section);

    // --- line states
    // The painting half of Show_BLF_Status (the intake has recorded the state
    // and left out state 5): the speed button, then unless speedButtonOnly
    // every key of the shown pages that carries the number.
    void PaintBlfState(const QByteArray& number, int state, bool speedButtonOnly) override;
    // The speed button's number, or a number on a key of a shown page (looked
    // up in the pages' number-to-key index).
    bool showsNumber(const QByteArray& number) override;
    // Every numbered port's state painted and recorded in NetState.idx (one write).
    void Refresh_BLF_Tasten();
    // Every numbered port's state painted, nothing recorded.
    void Refresh_BLF_Status();

    // The pending events a page lets run at a key while it builds or labels
    // its keys: the posted ones every time, a full round of the event loop at
    // most once per few milliseconds. Kept here, not by the page, which such
    // events may close.
    void keyStepEvents() { m_keyEvents.pass(); }

    // --- what the pages report
    void pageUnloaded(frm_Blf& page);
    // The frame around a page as far as it is known: what the window manager
    // answers when it is asked, once for both pages, before the first page
    // shows (only a manager that says it answers is asked); afterwards what it
    // last put around a page; none while neither is known.
    QMargins knownFrame(Qt::WindowFlags pageFlags);
    // How the window manager is asked for the frame of a window not shown yet.
    std::function<std::optional<QMargins>(QWidget*)> askFrame;
    void noteFrameMargins(const QMargins& m) { m_frameMargins = m; }

private:
    int index(int page) const { return page == 2 ? 1 : 0; }
    void paintKeys(int page, const QByteArray& number, const BlfPaint& paint);
    // Sets picture and background in the order the paint asks for; false when
    // the control went away while its paint let events run.
    bool applyPaint(QObject* control, const char* pictureProperty, const BlfPaint& paint,
                    const std::function<bool()>& stillThere);

    ConsoleCore& m_core;
    BlfStatus& m_status;
    ComRegistry& m_registry;
    std::array<QPointer<frm_Blf>, 2> m_pages;
    std::array<BlfKeyTable, 2> m_tables;
    QMargins m_frameMargins;
    bool m_frameAsked = false;
    StepEvents m_reportEvents; // the event pass of each reported line state
    StepEvents m_keyEvents; // the event passes of each key while a page is built or labelled
};

} // namespace pultora
