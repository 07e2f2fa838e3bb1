#pragma once
// What the phone-book search and the entry details need of the main window
// besides its result list: its caption and place for the search question,
// the switch from the status list to the result list, its own pointer, the
// selected result row, and the owner and work area for the entry editor.
#include "console/phonebook/ResultListView.h"

#include <QByteArray>

class QWidget;

namespace pultora {

class SearchWindow : public ResultListView {
public:
    virtual QByteArray MainCaption() const = 0;
    // The main window's left and top edge in twips.
    virtual double MainLeft() const = 0;
    virtual double MainTop() const = 0;
    // Hides the status list and shows the result list in its place.
    virtual void ShowResultList() = 0;
    virtual void SetMainBusyPointer(bool busy) = 0;
    // The text of the selected result row; empty without a selection.
    virtual QString SelectedResultRow() const = 0;
    virtual QWidget* EditorOwner() = 0;
    // The width of the screen's work area in twips.
    virtual double WorkAreaWidth() const = 0;
};

} // namespace pultora
