#pragma once
// The file dialog of the program: Qt's own widget dialog, modal over its owner.
#include "platform/filedialog/FileDialogBackend.h"

class QFileDialog;

namespace pultora::filedialog {

class QtFileDialogBackend : public FileDialogBackend {
public:
    FileDialogOutcome run(const FileDialogRequest& request) override;

    // Sets a dialog up for a request: mode, filters, start folder, proposal.
    static void Configure(QFileDialog& dialog, const FileDialogRequest& request);
    // The 1-based filter in use; 0 when there is none.
    static int SelectedFilterIndex(const QFileDialog& dialog, const FileDialogRequest& request);
    // "Attendant internal (*.adb)" with "*.adb;*.mdb" as a Qt name filter.
    static QString QtNameFilter(const QString& description, const QString& patterns);
};

}
