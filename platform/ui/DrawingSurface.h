#pragma once
// A window or picture box that other code draws on by member name, the way the
// border-drawing class expects its targets: a scale mode with the unit
// conversions, the pen settings, the size of the drawing area and a line / box
// primitive. The drawing persists (a back buffer) and the widget shows it.
//
// ComType tells a form ("Form") from a picture box ("PictureBox").
// Pen settings: DrawStyle 0 solid, 1 to 4 dotted, 5 invisible; DrawWidth and
// DrawMode are kept and handed back but every stroke is one pixel in copy mode.
#include "platform/ui/OleColor.h"
#include "platform/ui/PixelCanvas.h"
#include "platform/ui/SystemColors.h"

#include <QWidget>

class DrawingSurface : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString ComType READ comType CONSTANT)
    Q_PROPERTY(short ScaleMode READ scaleMode WRITE setScaleMode)
    Q_PROPERTY(short DrawMode READ drawMode WRITE setDrawMode)
    Q_PROPERTY(short DrawStyle READ drawStyle WRITE setDrawStyle)
    Q_PROPERTY(short DrawWidth READ drawWidth WRITE setDrawWidth)
    Q_PROPERTY(double ScaleWidth READ scaleWidth)
    Q_PROPERTY(double ScaleHeight READ scaleHeight)
    Q_PROPERTY(quint32 BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(QObject* Parent READ parentObject)
public:
    enum Kind { Form, PictureBox };
    // Scale modes: 0 user (treated as pixels), 1 twips, 2 points, 3 pixels,
    // 4 characters (120 x 240 twips), 5 inches, 6 millimetres, 7 centimetres.
    enum Scale { User = 0, Twips = 1, Points = 2, Pixels = 3, Characters = 4, Inches = 5, Millimeters = 6, Centimeters = 7 };

    explicit DrawingSurface(Kind kind, QWidget* parent = nullptr);

    QString comType() const;
    short scaleMode() const { return m_scaleMode; }
    void setScaleMode(short m) { m_scaleMode = m; }
    short drawMode() const { return m_drawMode; }
    void setDrawMode(short m) { m_drawMode = m; }
    short drawStyle() const { return m_drawStyle; }
    void setDrawStyle(short s) { m_drawStyle = s; }
    short drawWidth() const { return m_drawWidth; }
    void setDrawWidth(short w) { m_drawWidth = w; }
    double scaleWidth() const;
    double scaleHeight() const;
    quint32 backColor() const { return m_backColor; }
    void setBackColor(quint32 c);
    QObject* parentObject() const { return parentWidget(); }

    void setSystemColors(const SystemColors& table) { m_colors = table; }

    // value converted from one scale mode to another along each axis.
    Q_INVOKABLE double ScaleX(double value, short fromScale, short toScale) const;
    Q_INVOKABLE double ScaleY(double value, short fromScale, short toScale) const;
    // A line (end point left out), or with box 1 a rectangle outline, with box 2
    // a filled rectangle, between two points in the current scale mode.
    // Coordinates are rounded to whole pixels, halves to even.
    Q_INVOKABLE void Line(double x1, double y1, double x2, double y2, quint32 color, short box = 0);
    // Clears the drawing to the back colour.
    Q_INVOKABLE void Cls();

    const QImage& image() const { return m_canvas.image(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    double pixelsPerUnit(short scale, bool horizontal) const;
    void fitCanvas();
    Kind m_kind;
    short m_scaleMode = Twips;
    short m_drawMode = 13;
    short m_drawStyle = 0;
    short m_drawWidth = 1;
    quint32 m_backColor = ole::kButtonFace;
    SystemColors m_colors;
    PixelCanvas m_canvas;
};
