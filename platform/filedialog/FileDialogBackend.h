#pragma once
// What shows the file dialog: the program's shows Qt's; tests answer from a script.
#include "platform/filedialog/FileDialogRules.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace pultora::filedialog {

struct FileDialogRequest {
    DialogRules rules;
    qint32 owner = 0;                          // owner window handle; 0: none
    QList<QPair<QString, QString>> filters;    // description, ";"-separated patterns
    int filterIndex = 0;                       // 1-based; 0 or out of range: the first
    QString fileName;                          // proposed name
    QString initDir;
    QString title;
    QString defaultExt;                        // added to a name typed without extension
};

struct FileDialogOutcome {
    bool chosen = false;
    QStringList paths;       // full paths of the chosen files
    int filterIndex = 0;     // 1-based filter in use when chosen
};

class FileDialogBackend {
public:
    virtual ~FileDialogBackend() = default;
    virtual FileDialogOutcome run(const FileDialogRequest& request) = 0;
};

}
