#pragma once
// The open-file and save-file dialogs behind the property set of a common
// dialog: set filter, title, start folder, owner and flags, call ShowOpen or
// ShowSave, read the chosen path back. The chosen path must fit a buffer of
// MaxFileSize characters (128 when MaxFileSize is 0 or less) with its closing NUL.
#include "platform/filedialog/FileDialogBackend.h"

#include <QString>
#include <memory>

namespace pultora::filedialog {

class KuvCommonDialog {
public:
    // Without a backend the dialog is Qt's.
    explicit KuvCommonDialog(std::shared_ptr<FileDialogBackend> backend = nullptr);

    // Both raise CommonDialogError: BufferTooSmall when the chosen path does
    // not fit, CancelSelected after a cancel when CancelError is set.
    void ShowOpen();
    void ShowSave();

    // The extended error of a chosen path that does not fit the buffer.
    static constexpr qint32 BufferTooSmallCode = 0x3003;

    qint16 Action() const { return 0; }
    qint32 APIReturn() const { return m_apiReturn; }
    qint32 ExtendedError() const { return m_extendedError; }

    bool CancelError() const { return m_cancelError; }
    void setCancelError(bool v) { m_cancelError = v; }
    const QString& DefaultExt() const { return m_defaultExt; }
    void setDefaultExt(const QString& v) { m_defaultExt = v; }
    const QString& DialogTitle() const { return m_dialogTitle; }
    void setDialogTitle(const QString& v) { m_dialogTitle = v; }
    const QString& FileName() const { return m_fileName; }
    void setFileName(const QString& v) { m_fileName = v; }
    const QString& FileTitle() const { return m_fileTitle; }
    void setFileTitle(const QString& v) { m_fileTitle = v; }
    const QString& Filter() const { return m_filter; }
    void setFilter(const QString& v) { m_filter = v; }
    qint32 FilterIndex() const { return m_filterIndex; }
    void setFilterIndex(qint32 v) { m_filterIndex = v; }
    qint32 Flags() const { return m_flags; }
    void setFlags(qint32 v) { m_flags = v; }
    qint32 hWndOwner() const { return m_hWndOwner; }
    void sethWndOwner(qint32 v) { m_hWndOwner = v; }
    qint32 HelpCommand() const { return m_helpCommand; }
    void setHelpCommand(qint32 v) { m_helpCommand = v; }
    const QString& HelpContext() const { return m_helpContext; }
    void setHelpContext(const QString& v) { m_helpContext = v; }
    const QString& HelpFile() const { return m_helpFile; }
    void setHelpFile(const QString& v) { m_helpFile = v; }
    const QString& HelpKey() const { return m_helpKey; }
    void setHelpKey(const QString& v) { m_helpKey = v; }
    const QString& InitDir() const { return m_initDir; }
    void setInitDir(const QString& v) { m_initDir = v; }
    qint32 MaxFileSize() const { return m_maxFileSize; }
    void setMaxFileSize(qint32 v) { m_maxFileSize = v; }

private:
    void ShowFileDialog(int mode);

    std::shared_ptr<FileDialogBackend> m_backend;
    qint32 m_apiReturn = 0;
    qint32 m_extendedError = 0;
    bool m_cancelError = false;
    QString m_defaultExt;
    QString m_dialogTitle;
    QString m_fileName;
    QString m_fileTitle;
    QString m_filter;
    qint32 m_filterIndex = 0;
    qint32 m_flags = 0;
    qint32 m_hWndOwner = 0;
    qint32 m_helpCommand = 0;
    QString m_helpContext;
    QString m_helpFile;
    QString m_helpKey;
    QString m_initDir;
    qint32 m_maxFileSize = 0;
};

}
