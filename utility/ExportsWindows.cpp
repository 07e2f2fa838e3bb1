// Exports: bringing a window to the front, the colour and open-file dialogs.
// They act only inside a host that runs a Qt GUI application; elsewhere they
// give their failure answers.
#include "utility/kuvsoft.h"
#include "utility/CountedText.h"
#include "platform/codepage/Cp1252.h"
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QWidget>
#include <QWindow>
#include <cstring>

using namespace pultora;
using namespace pultora::kuv;

namespace {

constexpr int32_t OFN_HIDEREADONLY = 0x4;
constexpr int32_t OFN_FILEMUSTEXIST = 0x1000;

bool haveWidgets()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

QWidget* ownerWidget(uintptr_t id)
{
    return id && haveWidgets() ? QWidget::find(static_cast<WId>(id)) : nullptr;
}

QString screen(const QByteArray& bytes)
{
    return codepage::fromWindows1252(bytes);
}

// "Text files|*.txt;*.log|All files|*.*" as Qt name filters.
QStringList nameFilters(const QByteArray& filter)
{
    QStringList out;
    const QList<QByteArray> parts = filter.split('|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QByteArray patterns = parts[i + 1];
        patterns.replace(';', ' ');
        if (patterns.trimmed().isEmpty())
            continue;
        out << screen(parts[i]) + QStringLiteral(" (") + QFile::decodeName(patterns.trimmed()) + QLatin1Char(')');
    }
    return out;
}

} // namespace

extern "C" {

void FORMONTOP(const uintptr_t* window, const int16_t* keepOnTop)
{
    if (!window || !keepOnTop || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    const bool onTop = *keepOnTop == 1;
    if (QWidget* widget = ownerWidget(*window)) {
        widget = widget->window();
        if (!widget->isVisible())
            widget->show();
        // Changing the widget's flags the ordinary way would hide it and may
        // give it a new window id: tell the window system directly.
        Qt::WindowFlags flags = widget->windowFlags();
        flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
        widget->overrideWindowFlags(flags);
        if (QWindow* handle = widget->windowHandle())
            handle->setFlags(flags);
        widget->raise();
        widget->activateWindow();
        return;
    }
    for (QWindow* w : QGuiApplication::allWindows()) {
        if (w->handle() && w->winId() == static_cast<WId>(*window)) {
            w->setFlag(Qt::WindowStaysOnTopHint, onTop);
            w->show();
            w->raise();
            w->requestActivate();
            return;
        }
    }
}

int32_t SHOW_COLOR(uintptr_t owner, const int32_t* colour)
{
    if (!haveWidgets())
        return 0;
    const uint32_t start = colour ? static_cast<uint32_t>(*colour) : 0;
    QColorDialog dialog(QColor(start & 0xFF, (start >> 8) & 0xFF, (start >> 16) & 0xFF), ownerWidget(owner));
    // The custom colours start black at every call and are not kept.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, QColor(Qt::black));
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    const QColor c = dialog.selectedColor();
    return c.red() | c.green() << 8 | c.blue() << 16;
}

char* OPEN_FILE_DLG(uintptr_t owner, const char* title, const char* fileName, char* initialFolder, char* filter,
                    int32_t* flags)
{
    const QByteArray filterText = zeroArg(filter);
    if (filter) {
        for (char* p = filter; *p; ++p) {
            if (*p == '|')
                *p = '\0';
        }
    }
    QByteArray folder = zeroArg(initialFolder);
    if (folder.isEmpty()) {
        folder = QFile::encodeName(QDir::currentPath());
        // The caller's buffer gets the folder only as far as it has room: an
        // empty text has none.
        writeBack(initialFolder, folder);
    }
    if (flags && *flags == 0)
        *flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
    const int32_t mode = flags ? *flags : 0;
    if (!haveWidgets())
        return nullptr;

    QFileDialog dialog(ownerWidget(owner), screen(zeroArg(title).left(249)), QFile::decodeName(folder.left(259)));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode((mode & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QStringList filters = nameFilters(filterText);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    const QByteArray name = zeroArg(fileName).left(259);
    if (!name.isEmpty())
        dialog.selectFile(QFile::decodeName(name));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return nullptr;
    return textResult(QFile::encodeName(dialog.selectedFiles().constFirst()));
}

} // extern "C"
