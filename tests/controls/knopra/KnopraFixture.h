#pragma once
// Buttons made the way a host makes them: by ProgID from the program folder,
// in a window, with a fixed system-colour table so that pixels are known.
#include "controls/knopra/KnopraEnums.h"
#include "platform/com/ComContainer.h"
#include "platform/com/ComDispatch.h"
#include "platform/com/ComEventSink.h"
#include "platform/com/ComRegistry.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace knopra_test {

// Plain colours as OLE values (red in the low byte).
constexpr quint32 kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kWhite = 0xFFFFFF, kBlack = 0x000000,
                  kYellow = 0x00FFFF, kMagenta = 0xFF00FF, kGrey = 0x808080;

inline QString programFolder()
{
    const QByteArray env = qgetenv("PULTORA_BIN_DIR");
    return env.isEmpty() ? QStringLiteral(KNOPRA_BIN_DIR) : QString::fromLocal8Bit(env);
}

// The table the tests paint with: every system colour a distinct known value.
inline SystemColors testColors()
{
    SystemColors t;
    t.setColor(SystemColors::ButtonFace, QColor(0xC0, 0xC0, 0xC0));
    t.setColor(SystemColors::ButtonShadow, QColor(0x80, 0x80, 0x80));
    t.setColor(SystemColors::GrayText, QColor(0x6D, 0x6D, 0x6D));
    t.setColor(SystemColors::ButtonText, QColor(0, 0, 0));
    t.setColor(SystemColors::ButtonHighlight, QColor(0xFF, 0xFF, 0xFF));
    t.setColor(SystemColors::DarkShadow3D, QColor(0x40, 0x40, 0x40));
    t.setColor(SystemColors::Light3D, QColor(0xE0, 0xE0, 0xE0));
    return t;
}

// A value as text for comparisons; a byte counts as a number, not a character.
inline QString text(const QVariant& v)
{
    const int id = v.metaType().id();
    if (id == QMetaType::UChar || id == QMetaType::Char || id == QMetaType::SChar)
        return QString::number(v.toInt());
    return v.toString();
}

inline QColor rgbOf(quint32 ole) { return QColor(int(ole & 0xFF), int((ole >> 8) & 0xFF), int((ole >> 16) & 0xFF)); }

struct Events {
    QStringList log; // "Name(a,b,...)"
    std::function<void(const ComEvent&)> hook;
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
};

class Knopra : public ::testing::Test {
protected:
    Knopra() : registry(programFolder()), form(&registry, &window)
    {
        window.resize(400, 300);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(8.25);
        form.setFont(f);
        form.setSystemColors(testColors());
        form.setScaleMode(ComControlSite::Pixels);
    }

    // A new button of w x h pixels at (10, 10), without caption, in plain colours:
    // face green, light red, dark blue, text black.
    ComControlSite* plainButton(int w = 60, int h = 20, const QString& name = QStringLiteral("BT"))
    {
        ComError e;
        ComControlSite* s = form.add(QString::fromLatin1(knopra::kButtonProgId), name, -1, nullptr, &e);
        EXPECT_TRUE(e.ok()) << e.description.toStdString();
        if (!s)
            return nullptr;
        s->widget()->setGeometry(10, 10, w, h);
        set(s, "Caption", QString());
        set(s, "BackColor", kGreen);
        set(s, "LightBorderColor", kRed);
        set(s, "DarkBorderColor", kBlue);
        set(s, "ForeColor", kBlack);
        return s;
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

} // namespace knopra_test
