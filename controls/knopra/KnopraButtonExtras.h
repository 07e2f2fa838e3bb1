#pragma once
// Draws flat and 3D separator lines and borders onto a form or picture box
// (a DrawingSurface or anything with the same members), reaching the target's
// members by name. The target's scale mode and pen settings are handed back
// as they were after every call; a call that fails its checks changes nothing.
#include "controls/knopra/KnopraEnums.h"
#include "platform/com/ComObject.h"
#include "platform/ui/OleColor.h"

#include <QObject>

class KnopraButtonExtras : public QObject, public ComObject {
    Q_OBJECT
    Q_INTERFACES(ComObject)
    Q_PROPERTY(quint32 DarkBorderColor READ darkBorderColor WRITE setDarkBorderColor)
    Q_PROPERTY(quint32 LightBorderColor READ lightBorderColor WRITE setLightBorderColor)
public:
    explicit KnopraButtonExtras(QObject* parent = nullptr) : QObject(parent) {}

    // --- ComObject: a plain object, nothing persisted.
    void setSite(ComSite*) override {}
    ComError initNew() override { return ComError(); }
    ComError load(const PropertyBag&) override { return ComError(); }
    ComError save(PropertyBag&) override { return ComError(); }
    void ambientChanged(const QString&) override {}
    void accessKeyPressed(int) override {}
    ComError takeError() override { return m_error.take(); }

    quint32 darkBorderColor() const { return m_DarkBorderColor; }
    void setDarkBorderColor(quint32 c) { m_DarkBorderColor = c; }
    quint32 lightBorderColor() const { return m_LightBorderColor; }
    void setLightBorderColor(quint32 c) { m_LightBorderColor = c; }

    Q_INVOKABLE void HorizontalLine(QObject* oTarget, float Left, float Top, float XDym,
                                    int LineStyle = knopra::kpr3D1, int LineType = knopra::kprSunken);
    Q_INVOKABLE void DrawFormBorder(QObject* oTarget, int BorderStyle = knopra::kpr3D1,
                                    int BorderType = knopra::kprRaised);
    Q_INVOKABLE void DrawControlBorder(QObject* oControl, int BorderStyle = knopra::kpr3D1, float EdgePadding = 0,
                                       int BorderType = knopra::kprRaised);
    Q_INVOKABLE void DrawCustomBorder(QObject* oTarget, float X, float Y, float XDym, float YDym,
                                      int BorderStyle = knopra::kpr3D1, int BorderType = knopra::kprRaised,
                                      qint32 FillColor = -1);
    Q_INVOKABLE void VerticalLine(QObject* oTarget, float Left, float Top, float YDym, int Style = knopra::kpr3D1,
                                  int LineType = knopra::kprSunken);

private:
    // The target's pen and scale, read before drawing and written back after.
    struct Settings {
        QVariant scaleMode, drawMode, drawStyle, drawWidth;
    };
    bool isFormOrPictureBox(QObject* target) const;
    bool read(QObject* target, Settings* s);
    bool restore(QObject* target, const Settings& s);
    bool scale(QObject* target, const char* axis, double value, const QVariant& from, const QVariant& to,
               double* out);
    bool line(QObject* target, double x1, double y1, double x2, double y2, quint32 color, int box = 0);
    bool ok(const ComError& e);
    bool customBorder(QObject* target, double X, double Y, double XDym, double YDym, int style, int type,
                      qint32 fill);

    ComErrorSlot m_error;
    quint32 m_LightBorderColor = ole::k3DLight;
    quint32 m_DarkBorderColor = ole::kButtonShadow;
};
