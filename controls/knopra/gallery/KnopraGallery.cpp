// knopra-gallery: every border style of the styled button in every state, a
// few picture and label layouts, and the border-drawing class on a drawing
// surface, in one window, for a person to look at.
//   knopra-gallery [--grab FILE.png]   (--grab saves the window and quits)
#include "controls/knopra/KnopraEnums.h"
#include "controls/kuvbutton/gallery/KuvButtonGalleryPage.h"
#include "platform/com/ComContainer.h"
#include "platform/com/ComDispatch.h"
#include "platform/com/ComRegistry.h"
#include "platform/ui/DrawingSurface.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

// The 16 x 16 sample leaves a transparent rim one pixel wide (the blue covers 1 to 14), so a
// button's face shows round the picture. The yellow square covers 5 to 10 and sits in the middle.
QPixmap samplePicture()
{
    QPixmap p(16, 16);
    // A new pixmap's pixels are undefined until it is filled.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.fillRect(1, 1, 14, 14, QColor(0, 120, 215));
    g.fillRect(5, 5, 6, 6, QColor(255, 200, 0));
    return p;
}

// Sends the press alone. No release follows, so the button stays in its pressed state for as long
// as the window is open.
void press(QWidget* w)
{
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Delivers the event without moving the real keyboard focus, which only one widget can have; this
// way a button in every row shows its focused look at once.
void focus(QWidget* w)
{
    QFocusEvent e(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

// Builds the window from top to bottom at fixed pixel positions: the table of styles and states,
// the BLF row, the Extras surface, then a second window. Returns 1 when a button of the table
// cannot be created, otherwise the event loop's result.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QString grabFile;
    // The bound leaves room for the file name, so a "--grab" standing last is ignored; of several,
    // the last one counts.
    for (int i = 1; i + 1 < argc; ++i) {
        if (QString::fromLocal8Bit(argv[i]) == QLatin1String("--grab"))
            grabFile = QString::fromLocal8Bit(argv[i + 1]);
    }

    QWidget window;
    window.setObjectName(QStringLiteral("KnopraGallery"));
    window.setWindowTitle(QStringLiteral("Knopra10 gallery"));
    window.resize(820, 470);
    ComRegistry registry(QCoreApplication::applicationDirPath());
    // The container is given pointers to the registry and the window, so both are declared before
    // it and outlive it.
    ComContainer form(&registry, &window);
    form.setScaleMode(ComControlSite::Pixels);

    // The order matters: the row number itself is put as BorderStyle, so "3D1" labels the buttons
    // with the value 3.
    const char* styles[] = {"NoBorder", "Flat1", "Flat2", "3D1", "3D2", "Groove"};
    // The column number selects the case in the switch below; column 0 has none and stays as
    // created.
    const char* states[] = {"normal", "pressed", "focused", "disabled", "picture + key", "shadow"};
    const QPixmap pic = samplePicture();
    for (int c = 0; c < 6; ++c) {
        auto* head = new QLabel(QString::fromLatin1(states[c]), &window);
        head->setGeometry(110 + c * 115, 8, 110, 16);
    }
    for (int r = 0; r < 6; ++r) {
        auto* label = new QLabel(QString::fromLatin1(styles[r]), &window);
        label->setGeometry(8, 36 + r * 44, 90, 16);
        for (int c = 0; c < 6; ++c) {
            // All 36 buttons share one name and differ by index: row 2, column 3 is 2 * 6 + 3 =
            // 15.
            ComError e;
            ComControlSite* s = form.add(QString::fromLatin1(knopra::kButtonProgId), QStringLiteral("Btn"),
                                         r * 6 + c, nullptr, &e);
            if (!s) {
                std::fprintf(stderr, "knopra-gallery: %s\n", qPrintable(e.description));
                return 1;
            }
            // Columns are 115 apart for a width of 105, rows 44 apart for a height of 36. The last
            // row starts at 28 + 5 * 44 = 248 and ends at 284, above the BLF keys at 300.
            s->widget()->setGeometry(110 + c * 115, 28 + r * 44, 105, 36);
            dispatch::put(s, QStringLiteral("BorderStyle"), r);
            dispatch::put(s, QStringLiteral("Caption"), QString::fromLatin1(styles[r]));
            // The state comes after style and caption, so it acts on a button that already has
            // both.
            switch (c) {
            case 1: press(s->widget()); break;
            case 2: focus(s->widget()); break;
            case 3: dispatch::put(s, QStringLiteral("Enabled"), false); break;
            case 4:
                dispatch::put(s, QStringLiteral("Image"), QVariant::fromValue(pic));
                dispatch::put(s, QStringLiteral("ImageAlignment"), knopra::kprLeftOfText);
                dispatch::put(s, QStringLiteral("AccessKey"), QStringLiteral("A"));
                break;
            case 5:
                dispatch::put(s, QStringLiteral("TextShadow"), true);
                dispatch::put(s, QStringLiteral("ForeColor"), 0x0000C0u);
                dispatch::put(s, QStringLiteral("DarkBorderColor"), 0x808080u);
                break;
            default: break;
            }
        }
    }

    // The BLF key look: groove, text at the left, picture left of it, state colour.
    const quint32 blfColours[] = {0x00FF00u, 0x0000FFu, 0x00FFFFu, 0xFF8080u};
    for (int i = 0; i < 4; ++i) {
        ComControlSite* s = form.add(QString::fromLatin1(knopra::kButtonProgId), QStringLiteral("BT_BLF"), i);
        s->widget()->setGeometry(110 + i * 115, 300, 105, 23);
        dispatch::put(s, QStringLiteral("BorderStyle"), knopra::kprGroove);
        dispatch::put(s, QStringLiteral("Alignment"), knopra::AlignLeft);
        dispatch::put(s, QStringLiteral("ImageAlignment"), knopra::kprLeftOfText);
        dispatch::put(s, QStringLiteral("PressOffset"), false);
        dispatch::put(s, QStringLiteral("ShowFocus"), false);
        // The captions count up from 4710 to 4713.
        dispatch::put(s, QStringLiteral("Caption"), QStringLiteral("%1 Meier").arg(4710 + i));
        dispatch::put(s, QStringLiteral("BackColor"), blfColours[i]);
        // Keys 1 and 3 get the picture, so keys with and without one stand side by side.
        if (i % 2)
            dispatch::put(s, QStringLiteral("Image"), QVariant::fromValue(pic));
    }
    auto* blfLabel = new QLabel(QStringLiteral("BLF keys"), &window);
    blfLabel->setGeometry(8, 304, 90, 16);

    // The border-drawing class on a form-like surface.
    auto* surface = new DrawingSurface(DrawingSurface::Form, &window);
    surface->setGeometry(110, 340, 690, 115);
    surface->setScaleMode(DrawingSurface::Pixels);
    // Created without a parent, so the pointer owns it. When nothing is created the surface simply
    // stays empty and the rest of the gallery still appears.
    std::unique_ptr<QObject> extras(registry.create(QString::fromLatin1(knopra::kExtrasProgId), nullptr));
    if (extras) {
        const QVariant target = QVariant::fromValue<QObject*>(surface);
        dispatch::call(extras.get(), QStringLiteral("DrawFormBorder"), {target, knopra::kpr3D2});
        // Style 0 is left out. Each style takes 110 pixels: for st = 3 the box starts at 20 + 2 *
        // 110 = 240 and the vertical line stands at 338, just before the next box at 350.
        for (int st = 1; st <= 5; ++st) {
            dispatch::call(extras.get(), QStringLiteral("DrawCustomBorder"),
                           {target, 20 + (st - 1) * 110, 20, 90, 40, st, knopra::kprRaised, 0xFFFFFF});
            dispatch::call(extras.get(), QStringLiteral("HorizontalLine"), {target, 20 + (st - 1) * 110, 80, 90, st});
            dispatch::call(extras.get(), QStringLiteral("VerticalLine"), {target, 10 + st * 110 - 2, 20, 70, st});
        }
    }
    auto* extrasLabel = new QLabel(QStringLiteral("Extras"), &window);
    extrasLabel->setGeometry(8, 390, 90, 16);

    window.show();
    // The picture button's layouts in a window of their own beside this one.
    std::unique_ptr<QWidget> pictureButtons(makeKuvButtonGalleryPage(&registry));
    pictureButtons->setWindowTitle(QStringLiteral("KuvButton gallery"));
    pictureButtons->resize(pictureButtons->minimumSize());
    // Ten pixels below the first window. Its height is taken with the frame, because y() counts
    // from the frame's top as well.
    pictureButtons->move(window.x(), window.y() + window.frameGeometry().height() + 10);
    pictureButtons->show();
    if (!grabFile.isEmpty()) {
        // The timer can fire only once exec() runs below, which gives both windows time to be laid
        // out and painted. Capturing by reference is possible because main's variables live until
        // exec() returns.
        QTimer::singleShot(200, [&] {
            window.grab().save(grabFile);
            QString kuvFile = grabFile;
            // The second file's suffix goes before the extension: "shot.png" becomes
            // "shot-kuvbutton.png", and a plain "shot" becomes "shot-kuvbutton".
            kuvFile.insert(grabFile.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ? grabFile.size() - 4
                                                                                         : grabFile.size(),
                           QLatin1String("-kuvbutton"));
            pictureButtons->grab().save(kuvFile);
            app.quit();
        });
    }
    return app.exec();
}
