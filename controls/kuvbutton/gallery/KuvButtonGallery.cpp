// kuvbutton-gallery: every picture position, size rule and look of the
// picture button in one window, for a person to look at.
//   kuvbutton-gallery [--grab FILE.png]   (--grab saves the window and quits)
#include "controls/kuvbutton/gallery/KuvButtonGalleryPage.h"
#include "platform/com/ComRegistry.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QString grabFile;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QString::fromLocal8Bit(argv[i]) == QLatin1String("--grab"))
            grabFile = QString::fromLocal8Bit(argv[i + 1]);
    }
    ComRegistry registry(QCoreApplication::applicationDirPath());
    std::unique_ptr<QWidget> page(makeKuvButtonGalleryPage(&registry));
    page->setWindowTitle(QStringLiteral("KuvButton gallery"));
    page->resize(page->minimumSize());
    page->show();
    if (!grabFile.isEmpty()) {
        QTimer::singleShot(200, [&] {
            page->grab().save(grabFile);
            app.quit();
        });
    }
    return app.exec();
}
