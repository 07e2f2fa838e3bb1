#pragma once
// The status list of the main window as the status-group lookup fills it.
#include <QByteArray>

namespace pultora {

class StatusListView {
public:
    virtual ~StatusListView() = default;
    // Stops StatusTimer, hides the result list roListBox1, clears and shows the
    // status list roListBox2 and starts StatusTimer again (its expiry switches back).
    virtual void OpenStatusList() = 0;
    // One row: name, tab, number, tab, state text.
    virtual void AddStatusRow(const QByteArray& row) = 0;
};

} // namespace pultora
