#pragma once
// Controls made the way a host makes them: by ProgID from the program folder,
// on a form in a window, in DejaVu Sans 8.25 at pixel scale, with a system-
// colour table the control's own fixture chooses so that pixels are known.
// The event recorder writes each event as "Name(a,b,...)".
#include "platform/com/ComContainer.h"
#include "platform/com/ComDispatch.h"
#include "platform/com/ComEventSink.h"
#include "platform/com/ComRegistry.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace control_test {

inline QString programFolder()
{
    const QByteArray env = qgetenv("PULTORA_BIN_DIR");
    return env.isEmpty() ? QStringLiteral(CONTROL_TEST_BIN_DIR) : QString::fromLocal8Bit(env);
}

// A picture of one colour, for pixels a test can find again.
inline QPixmap solid(int w, int h, const QColor& c)
{
    QPixmap p(w, h);
    p.fill(c);
    return p;
}

struct Events {
    QStringList log; // "Name(a,b,...)"
    std::function<void(const ComEvent&)> hook; // runs after each event is logged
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
            if (hook)
                hook(e);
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

class ControlHost : public ::testing::Test {
protected:
    explicit ControlHost(const SystemColors& colors) : registry(programFolder()), form(&registry, &window)
    {
        window.resize(400, 300);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(8.25);
        form.setFont(f);
        form.setSystemColors(colors);
        form.setScaleMode(ComControlSite::Pixels);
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
};

} // namespace control_test
