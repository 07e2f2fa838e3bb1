#include "platform/filedialog/KuvCommonDialog.h"

#include "platform/filedialog/CommonDialogError.h"
#include "platform/filedialog/FileDialogText.h"
#include "platform/filedialog/QtFileDialogBackend.h"

#include <QDir>
#include <QFileInfo>

namespace pultora::filedialog {
namespace {

// What the dialog writes into the file buffer: one full path, or the folder
// and then each name of a multiple selection, each closed by a NUL, the list
// closed by one more.
QString SelectionText(const QStringList& paths)
{
    if (paths.size() == 1)
        return QDir::toNativeSeparators(paths.first()) + QChar(u'\0');
    QString text = QDir::toNativeSeparators(QFileInfo(paths.first()).absolutePath()) + QChar(u'\0');
    for (const QString& p : paths)
        text += QFileInfo(p).fileName() + QChar(u'\0');
    return text + QChar(u'\0');
}

// A buffer of n characters holding text, its rest blanks, the last a NUL.
QString Buffer(const QString& text, int n)
{
    QString b = text;
    if (b.size() < n - 1)
        b += QString(n - 1 - int(b.size()), QLatin1Char(' '));
    return b + QChar(u'\0');
}

} // namespace

KuvCommonDialog::KuvCommonDialog(std::shared_ptr<FileDialogBackend> backend)
    : m_backend(backend ? std::move(backend) : std::make_shared<QtFileDialogBackend>())
{
}

void KuvCommonDialog::ShowOpen() { ShowFileDialog(1); }

void KuvCommonDialog::ShowSave() { ShowFileDialog(2); }

void KuvCommonDialog::ShowFileDialog(int mode)
{
    m_apiReturn = 0;
    m_extendedError = 0;
    const int n = m_maxFileSize > 0 ? m_maxFileSize : 128;
    // A proposal that leaves no room for the closing NUL cannot be handed over.
    if (m_fileName.size() >= n)
        return;
    if (mode != 1 && mode != 2)
        return;

    FileDialogRequest request;
    request.rules = RulesFor(mode == 1 ? DialogMode::Open : DialogMode::Save, m_flags);
    request.owner = m_hWndOwner;
    request.filters = FilterPairs(m_filter);
    request.filterIndex = m_filterIndex;
    request.fileName = m_fileName;
    request.initDir = m_initDir;
    request.title = m_dialogTitle;
    request.defaultExt = m_defaultExt;
    const FileDialogOutcome outcome = m_backend->run(request);

    qint32 extended = 0;
    if (outcome.chosen && !outcome.paths.isEmpty()) {
        const QString selection = SelectionText(outcome.paths);
        if (selection.size() <= n) {
            m_apiReturn = 1;
            m_fileName = TrimNullChars(Buffer(selection, n));
            const QString title = outcome.paths.size() == 1 ? QFileInfo(outcome.paths.first()).fileName() : QString();
            m_fileTitle = TrimNullChars(Buffer(title + QChar(u'\0'), n));
            m_filterIndex = outcome.filterIndex;
            return;
        }
        extended = BufferTooSmallCode;
    }
    m_fileName.clear();
    m_extendedError = extended;
    if (extended == BufferTooSmallCode)
        throw CommonDialogError(CommonDialogError::BufferTooSmall);
    if (m_cancelError)
        throw CommonDialogError(CommonDialogError::CancelSelected);
}

}
