// The picture button's gallery: every layout and look in one window.
#include "controls/kuvbutton/gallery/KuvButtonGalleryPage.h"
#include "platform/com/ComRegistry.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ComRegistry registry(QCoreApplication::applicationDirPath());
    QWidget* page = makeKuvButtonGalleryPage(&registry);
    page->setWindowTitle(QStringLiteral("KuvButton gallery"));
    page->resize(page->minimumSize());
    page->show();
    const int rc = app.exec();
    delete page;
    return rc;
}
