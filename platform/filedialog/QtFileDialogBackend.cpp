/*
 * Runs one modal QFileDialog for each request: run looks up the owner, Configure applies the
 * request before exec, and SelectedFilterIndex reads the filter back while the dialog still
 * exists. QtNameFilter builds the filters in request order, and that shared order lets a position
 * in the dialog's list serve as the caller's index.
 */
#include "platform/filedialog/QtFileDialogBackend.h"

#include <QDir>
#include <QFileDialog>
#include <QWidget>

namespace pultora::filedialog {

QString QtFileDialogBackend::QtNameFilter(const QString& description, const QString& patterns)
{
    // Qt separates patterns by blanks, so "Data" with "*.adb; *.*" becomes "Data (*.adb *)".
    QStringList list = patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& p : list) {
        p = p.trimmed();
        // The common dialogs read "*.*" as every file, also one without a dot.
        if (p == QLatin1String("*.*"))
            p = QStringLiteral("*");
    }
    // Qt takes the patterns from the last parentheses; the description is shown as given.
    return description + QStringLiteral(" (") + list.join(QLatin1Char(' ')) + QLatin1Char(')');
}

void QtFileDialogBackend::Configure(QFileDialog& dialog, const FileDialogRequest& request)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setWindowTitle(request.title);
    const DialogRules& r = request.rules;
    dialog.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // multiSelect is tested first because RulesFor sets mustExist along with it; the other order
    // would allow only a single file.
    dialog.setFileMode(r.multiSelect ? QFileDialog::ExistingFiles
                       : r.mustExist ? QFileDialog::ExistingFile
                                     : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !r.confirmOverwrite);
    // Patterns match whatever the case of a name: "*.adb" shows "VF.ADB".
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    QStringList filters;
    for (const auto& f : request.filters)
        filters.append(QtNameFilter(f.first, f.second));
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = request.filterIndex >= 1 && request.filterIndex <= filters.size() ? request.filterIndex : 1;
        dialog.selectNameFilter(filters[index - 1]);
    }
    if (!request.initDir.isEmpty())
        dialog.setDirectory(request.initDir);
    if (!request.defaultExt.isEmpty())
        dialog.setDefaultSuffix(request.defaultExt);
    // The proposal comes after the start folder: a name with a full path moves the dialog to its
    // own folder, which then wins over initDir.
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
}

int QtFileDialogBackend::SelectedFilterIndex(const QFileDialog& dialog, const FileDialogRequest& request)
{
    // With the details hidden the dialog names the chosen filter by its description alone.
    const QString selected = dialog.selectedNameFilter();
    const QStringList filters = dialog.nameFilters();
    // Both sizes bound the loop because each position is read from the dialog's list and from the
    // request's.
    for (int i = 0; i < filters.size() && i < request.filters.size(); ++i) {
        if (filters[i] == selected || request.filters[i].first.trimmed() == selected)
            return i + 1;
    }
    return 0;
}

FileDialogOutcome QtFileDialogBackend::run(const FileDialogRequest& request)
{
    // The step through quint32 prevents sign extension: -2 becomes 0xFFFFFFFE, without set bits
    // above the lower 32. An id that matches no widget of this program leaves the dialog without a
    // parent.
    QWidget* owner = request.owner ? QWidget::find(WId(quint32(request.owner))) : nullptr;
    QFileDialog dialog(owner ? owner->window() : nullptr);
    Configure(dialog, request);
    FileDialogOutcome outcome;
    if (dialog.exec() != QDialog::Accepted)
        return outcome;
    outcome.paths = dialog.selectedFiles();
    outcome.chosen = !outcome.paths.isEmpty();
    outcome.filterIndex = SelectedFilterIndex(dialog, request);
    return outcome;
}

}
