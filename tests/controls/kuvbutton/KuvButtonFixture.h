#pragma once
// Picture buttons made the way a host makes them: by ProgID from the program
// folder, in a shown window, with a fixed system-colour table so that pixels
// are known, a recording shell and a pointer the test moves.
#include "controls/kuvbutton/KuvButtonEnums.h"
#include "controls/kuvbutton/KuvButtonHooks.h"
#include "platform/com/ComContainer.h"
#include "platform/com/ComDispatch.h"
#include "platform/com/ComEventSink.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComRegistry.h"
#include "platform/shell/RecordingShell.h"

#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace kuvbutton_test {

inline QString programFolder()
{
    const QByteArray env = qgetenv("PULTORA_BIN_DIR");
    return env.isEmpty() ? QStringLiteral(KUVBUTTON_BIN_DIR) : QString::fromLocal8Bit(env);
}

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

inline QPixmap solid(int w, int h, const QColor& c)
{
    QPixmap p(w, h);
    p.fill(c);
    return p;
}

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

struct Events {
    QStringList log; // "Name(a,b,...)"
    std::unique_ptr<ComEventSink> sink;
    void attach(QObject* source)
    {
        sink = std::make_unique<ComEventSink>(source, [this](const ComEvent& e) {
            QStringList args;
            for (int i = 0; i < e.count(); ++i) {
                const QVariant v = e.value(i);
                args << (v.metaType().flags() & QMetaType::PointerToQObject ? QStringLiteral("obj") : v.toString());
            }
            log << e.name + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')');
        });
    }
    QStringList names() const
    {
        QStringList n;
        for (const QString& l : log)
            n << l.left(l.indexOf(QLatin1Char('(')));
        return n;
    }
    int count(const QString& name) const { return int(names().count(name)); }
};

class KuvButton : public ::testing::Test {
protected:
    KuvButton() : registry(programFolder()), form(&registry, &window)
    {
        window.resize(400, 300);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(8.25);
        form.setFont(f);
        form.setSystemColors(testColors());
        form.setScaleMode(ComControlSite::Pixels);
    }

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

    static void set(QObject* o, const char* name, const QVariant& v)
    {
        const ComError e = dispatch::put(o, QString::fromLatin1(name), v);
        EXPECT_TRUE(e.ok()) << name << ": " << e.description.toStdString();
    }
    static QVariant get(QObject* o, const char* name) { return dispatch::value(o, QString::fromLatin1(name)); }
    static QImage pixels(ComControlSite* s) { return s->widget()->grab().toImage(); }
    static QColor at(ComControlSite* s, int x, int y) { return QColor(pixels(s).pixel(x, y)); }

    ComRegistry registry;
    QWidget window;
    ComContainer form;
    pultora::RecordingShell shell;
    QWidget* pointerOver = nullptr; // what the hover poll sees under the pointer
};

} // namespace kuvbutton_test
