// What two pages of 300 keys cost Qt itself: the bare main window of
// startup_bare, and before it two windows of the BLF pages' size, each with
// 300 plain child widgets in the pages' grid that fill themselves, draw a
// frame and a one-line caption. No hosting, no settings, no key control: the
// least any page of widget keys costs, beside which the console's pages are
// measured. Ended at the main window's first paint, like the others.
#include "BareWindow.h"
#include "FirstPaint.h"

#include "console/blf/BlfGrid.h"

#include <QPainter>
#include <array>

namespace {

class PlainKey : public QWidget {
public:
    PlainKey(QWidget* parent, int port) : QWidget(parent), m_caption(QStringLiteral("Extension %1").arg(port)) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().button());
        p.setPen(palette().light().color());
        p.drawLine(0, 0, width() - 1, 0);
        p.drawLine(0, 0, 0, height() - 1);
        p.setPen(palette().shadow().color());
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
        p.drawLine(width() - 1, 0, width() - 1, height() - 1);
        p.setPen(palette().buttonText().color());
        p.drawText(rect(), Qt::AlignCenter, m_caption);
    }

private:
    QString m_caption;
};

// Twips at the 96 dpi of the offscreen screen.
int pixels(int twips) { return (twips + 7) / 15; }

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    startupbench::FirstPaint firstPaint("QMainWindow");
    // The console's pages hold 30 keys a column in its main window's size.
    const pultora::BlfGrid grid = pultora::layoutBlfGrid(300, 30);
    std::array<QWidget, 2> pages;
    for (int page = 0; page < 2; ++page) {
        for (int i = 0; i < grid.keyCount; ++i) {
            const pultora::BlfKeyRect& r = grid.keys[i];
            auto* key = new PlainKey(&pages[page], page * 300 + i);
            key->setGeometry(pixels(r.left), pixels(r.top), pixels(r.width), pixels(r.height));
        }
        pages[page].resize(pixels(grid.windowWidth), pixels(*grid.windowHeight));
        pages[page].show();
    }
    QMainWindow window;
    startupbench::showBareWindow(window);
    return app.exec();
}
