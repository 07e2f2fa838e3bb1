#pragma once
// Picture buttons made the way a host makes them: by ProgID from the program
// folder, in a shown window, with a fixed system-colour table so that pixels
// are known, a recording shell and a pointer the test moves.
#include "controls/kuvbutton/KuvButtonEnums.h"
#include "controls/kuvbutton/KuvButtonHooks.h"
#include "platform/com/ComObject.h"
#include "tests/support/RecordingShell.h"
#include "tests/controls/ControlHost.h"

#include <QPixmap>
#include <QTest>

namespace kuvbutton_test {

using control_test::Events;
using control_test::solid;

// Every system colour the button paints with, a distinct known value.
const QColor kFace(0xC0, 0xC0, 0xC0), kShadow(0x80, 0x80, 0x80), kText(0, 0, 0), kHighlight(0xFF, 0xFF, 0xFF),
    kDark(0x40, 0x40, 0x40), kLight(0xE0, 0xE0, 0xE0);

inline SystemColors testColors()
{
    SystemColors t;
    t.setColor(SystemColors::ButtonFace, kFace);
    t.setColor(SystemColors::ButtonShadow, kShadow);
    t.setColor(SystemColors::ButtonText, kText);
    t.setColor(SystemColors::ButtonHighlight, kHighlight);
    t.setColor(SystemColors::DarkShadow3D, kDark);
    t.setColor(SystemColors::Light3D, kLight);
    return t;
}

// A list as one text, for comparisons that print readably.
inline std::string joined(const QStringList& l) { return l.join(QLatin1Char(' ')).toStdString(); }

// The smallest rectangle holding every pixel of that colour (null when none).
inline QRect boundsOf(const QImage& img, const QColor& c)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (QColor(img.pixel(x, y)).rgb() == c.rgb())
                r |= QRect(x, y, 1, 1);
    return r;
}

class KuvButton : public control_test::ControlHost {
protected:
    KuvButton() : ControlHost(testColors()) {}

    // A new button of w x h pixels at (10, 10) with the recording shell and the
    // test's pointer, or null with a failed expectation.
    ComControlSite* button(int w = 100, int h = 30, const QString& name = QStringLiteral("KuvButtonMenu"),
                           const PropertyBag* bag = nullptr)
    {
        ComError e;
        ComControlSite* s = form.add(QString::fromLatin1(kuvbutton::kProgId), name, -1, bag, &e);
        EXPECT_TRUE(s != nullptr) << e.description.toStdString();
        if (!s)
            return nullptr;
        s->widget()->setGeometry(10, 10, w, h);
        if (KuvButtonHooks* h = hooks(s)) {
            h->setShell(&shell);
            h->setPointerProbe([this] { return pointerOver; });
        }
        return s;
    }

    static KuvButtonHooks* hooks(ComControlSite* s) { return qobject_cast<KuvButtonHooks*>(s->control()); }

    void show()
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    pultora::RecordingShell shell;
    QWidget* pointerOver = nullptr; // what the hover poll sees under the pointer
};

} // namespace kuvbutton_test
