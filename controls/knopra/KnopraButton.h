#pragma once
// The styled push button of the Knopra10 library: border styles, separate
// colours for the enabled and the disabled state, a picture placed by one of
// nine rules, an access-key label, press offset, text shadow and focus
// rectangle. Hosts create it by ProgID and reach its members by name.
//
// Whenever its state changes the button draws (DrawButton) into a scene, a
// list of the strokes, fills, picture and texts it shows; paintEvent replays
// that scene onto the widget, so a grab shows exactly what the painter made.
// At run time a button that is not on the screen (a key built on a hidden
// page) only notes that its look changed: it is drawn by the paint that
// shows it, and its writes let no events run.
// Coordinates are whole pixels of the control; colours are OLE values.
#include "controls/knopra/KnopraEnums.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComSite.h"
#include "controls/knopra/KnopraScene.h"
#include "controls/knopra/KnopraText.h"

#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/com/ComDataObject.h"
class QShortcut;

class KnopraButton : public QWidget, public ComObject {
    Q_OBJECT
    Q_INTERFACES(ComObject)
    Q_CLASSINFO("DefaultProperty", "Caption")
    Q_PROPERTY(QString AccessKey READ accessKey WRITE setAccessKey)
    Q_PROPERTY(int AccessKeyAlignment READ accessKeyAlignment WRITE setAccessKeyAlignment)
    Q_PROPERTY(QString AccessKeyPrefix READ accessKeyPrefix WRITE setAccessKeyPrefix)
    Q_PROPERTY(QString AccessKeySuffix READ accessKeySuffix WRITE setAccessKeySuffix)
    Q_PROPERTY(int AccessKeyResult READ accessKeyResult WRITE setAccessKeyResult)
    Q_PROPERTY(uchar AccessKeySize READ accessKeySize WRITE setAccessKeySize)
    Q_PROPERTY(int Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(quint32 BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(quint32 BackColorDisabled READ backColorDisabled WRITE setBackColorDisabled)
    Q_PROPERTY(int BorderStyle READ borderStyle WRITE setBorderStyle)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(quint32 DarkBorderColor READ darkBorderColor WRITE setDarkBorderColor)
    Q_PROPERTY(quint32 DarkBorderColorDisabled READ darkBorderColorDisabled WRITE setDarkBorderColorDisabled)
    Q_PROPERTY(bool Enabled READ enabledProperty WRITE setEnabledProperty)
    Q_PROPERTY(QFont Font READ fontProperty WRITE setFontProperty)
    Q_PROPERTY(bool FontBold READ fontBold WRITE setFontBold)
    Q_PROPERTY(bool FontItalic READ fontItalic WRITE setFontItalic)
    Q_PROPERTY(QString FontName READ fontName WRITE setFontName)
    Q_PROPERTY(float FontSize READ fontSize WRITE setFontSize)
    Q_PROPERTY(bool FontStrikethru READ fontStrikethru WRITE setFontStrikethru)
    Q_PROPERTY(bool FontUnderline READ fontUnderline WRITE setFontUnderline)
    Q_PROPERTY(quint32 ForeColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(quint32 ForeColorDisabled READ foreColorDisabled WRITE setForeColorDisabled)
    Q_PROPERTY(QPixmap ImageDisabled READ imageDisabled WRITE setImageDisabled)
    Q_PROPERTY(QPixmap Image READ image WRITE setImage)
    Q_PROPERTY(int ImageAlignment READ imageAlignment WRITE setImageAlignment)
    Q_PROPERTY(quint32 LightBorderColor READ lightBorderColor WRITE setLightBorderColor)
    Q_PROPERTY(quint32 LightBorderColorDisabled READ lightBorderColorDisabled WRITE setLightBorderColorDisabled)
    Q_PROPERTY(QPixmap MouseIcon READ mouseIcon WRITE setMouseIcon)
    Q_PROPERTY(short MousePointer READ mousePointer WRITE setMousePointer)
    Q_PROPERTY(short OLEDropMode READ oleDropMode WRITE setOleDropMode)
    Q_PROPERTY(bool PressOffset READ pressOffset WRITE setPressOffset)
    Q_PROPERTY(bool TextShadow READ textShadow WRITE setTextShadow)
    Q_PROPERTY(bool ShowFocus READ showFocus WRITE setShowFocus)

public:
    explicit KnopraButton(QWidget* parent = nullptr);
    ~KnopraButton() override;

    // --- ComObject
    void setSite(ComSite* site) override;
    ComError initNew() override;
    ComError load(const PropertyBag& bag) override;
    ComError save(PropertyBag& bag) override;
    void ambientChanged(const QString& name) override;
    void accessKeyPressed(int keyAscii) override;
    ComError takeError() override { return m_error.take(); }

    // --- methods of the dispatch interface
    Q_INVOKABLE void OLEDrag();
    Q_INVOKABLE void Refresh();

    // Draws the whole button into its scene and asks for the widget to be
    // painted. False when it did not
    // paint: a paint of this button already runs, it is a designer's view of
    // a pressed or focused button, or a step failed (the error is raised).
    bool DrawButton();

    // --- property accessors
    QString accessKey() const;
    void setAccessKey(const QString& key);
    int accessKeyAlignment() const { return m_AccessKeyAlignment; }
    void setAccessKeyAlignment(int v);
    QString accessKeyPrefix() const { return m_AccessKeyPrefix; }
    void setAccessKeyPrefix(const QString& v);
    QString accessKeySuffix() const { return m_AccessKeySuffix; }
    void setAccessKeySuffix(const QString& v);
    int accessKeyResult() const { return m_AccessKeyResult; }
    void setAccessKeyResult(int v);
    uchar accessKeySize() const { return m_AccessKeySize; }
    void setAccessKeySize(uchar v);
    int alignment() const { return m_Alignment; }
    void setAlignment(int v);
    quint32 backColor() const { return m_BackColor; }
    void setBackColor(quint32 v);
    quint32 backColorDisabled() const { return m_BackColorDisabled; }
    void setBackColorDisabled(quint32 v);
    int borderStyle() const { return m_BorderStyle; }
    void setBorderStyle(int v);
    QString caption() const { return m_Caption; }
    void setCaption(const QString& v);
    quint32 darkBorderColor() const { return m_DarkBorderColor; }
    void setDarkBorderColor(quint32 v);
    quint32 darkBorderColorDisabled() const { return m_DarkBorderColorDisabled; }
    void setDarkBorderColorDisabled(quint32 v);
    bool enabledProperty() const;
    void setEnabledProperty(bool v);
    QFont fontProperty() const { return font(); }
    void setFontProperty(const QFont& f);
    bool fontBold() const { return font().bold(); }
    void setFontBold(bool v);
    bool fontItalic() const { return font().italic(); }
    void setFontItalic(bool v);
    QString fontName() const { return font().family(); }
    void setFontName(const QString& v);
    float fontSize() const { return float(font().pointSizeF()); }
    void setFontSize(float v);
    bool fontStrikethru() const { return font().strikeOut(); }
    void setFontStrikethru(bool v);
    bool fontUnderline() const { return font().underline(); }
    void setFontUnderline(bool v);
    quint32 foreColor() const { return m_ForeColor; }
    void setForeColor(quint32 v);
    quint32 foreColorDisabled() const { return m_ForeColorDisabled; }
    void setForeColorDisabled(quint32 v);
    QPixmap imageDisabled() const { return m_ImageDisabled; }
    void setImageDisabled(const QPixmap& p);
    QPixmap image() const { return m_Image; }
    void setImage(const QPixmap& p);
    int imageAlignment() const { return m_ImageAlignment; }
    void setImageAlignment(int v);
    quint32 lightBorderColor() const { return m_LightBorderColor; }
    void setLightBorderColor(quint32 v);
    quint32 lightBorderColorDisabled() const { return m_LightBorderColorDisabled; }
    void setLightBorderColorDisabled(quint32 v);
    QPixmap mouseIcon() const { return m_MouseIcon; }
    void setMouseIcon(const QPixmap& p);
    short mousePointer() const { return m_MousePointer; }
    void setMousePointer(short v);
    short oleDropMode() const { return m_OLEDropMode; }
    void setOleDropMode(short v);
    bool pressOffset() const { return m_PressOffset; }
    void setPressOffset(bool v);
    bool textShadow() const { return m_TextShadow; }
    void setTextShadow(bool v);
    bool showFocus() const { return m_ShowFocus; }
    void setShowFocus(bool v);

Q_SIGNALS:
    // The events; every argument by reference.
    void KeyDown(short* KeyCode, short* Shift);
    void KeyPress(short* KeyAscii);
    void KeyUp(short* KeyCode, short* Shift);
    void Click();
    void DblClick();
    void MouseDown(short* Button, short* Shift, float* X, float* Y);
    void MouseMove(short* Button, short* Shift, float* X, float* Y);
    void MouseUp(short* Button, short* Shift, float* X, float* Y);
    void OLEDragDrop(ComDataObject* Data, qint32* Effect, short* Button, short* Shift, float* X, float* Y);
    void OLEDragOver(ComDataObject* Data, qint32* Effect, short* Button, short* Shift, float* X, float* Y,
                     short* State);
    void OLEGiveFeedback(qint32* Effect, bool* DefaultCursors);
    void OLESetData(ComDataObject* Data, short* DataFormat);
    void OLEStartDrag(ComDataObject* Data, qint32* AllowedEffects);
    void OLECompleteDrag(qint32* Effect);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    ComSite* site() const;
    QString errorSource() const;
    void notify(const QString& name);
    // DrawButton, then let pending events run once when it painted and the
    // button is on the screen. False when the paint failed (the error is in
    // the slot and the caller stops).
    bool repaintButton();
    // The whole draw; with requestPaint the widget is asked to paint it.
    bool drawScene(bool requestPaint);
    // Whether the surface and picture sizes fit the painter's 16-bit numbers;
    // raises the overflow error when not.
    bool numbersFit();
    void repaintForFocus(QFocusEvent* e);
    bool labelShown() const;
    bool surfaceEnabled() const;
    void applyAccessKeys();
    void applyCursor();
    void setDefaults();
    bool drawBorder(KnopraScene& scene, const SystemColors& colors);
    void raiseMouse(void (KnopraButton::*signal)(short*, short*, float*, float*), QMouseEvent* e,
                    Qt::MouseButtons buttons);

    SiteSlot m_site;
    ComErrorSlot m_error;
    KnopraScene m_scene;
    KnopraTextCache m_texts;

    // Stored properties.
    int m_ImageAlignment = knopra::kprAboveText;
    int m_Alignment = knopra::AlignCenter;
    int m_BorderStyle = knopra::kpr3D1;
    int m_AccessKeyAlignment = knopra::kprTopRight;
    int m_AccessKeyResult = knopra::kprFocus;
    bool m_PressOffset = true;
    bool m_TextShadow = false;
    bool m_ShowFocus = true;
    uchar m_AccessKeySize = 6;
    QString m_AccessKeyPrefix;
    QString m_AccessKeySuffix;
    quint32 m_ForeColor;
    quint32 m_ForeColorDisabled;
    quint32 m_BackColor;
    quint32 m_BackColorDisabled;
    quint32 m_LightBorderColor;
    quint32 m_LightBorderColorDisabled;
    quint32 m_DarkBorderColorDisabled;
    quint32 m_DarkBorderColor;
    QString m_Caption;
    QPixmap m_Image;
    QPixmap m_ImageDisabled;
    bool m_Pressed = false;
    bool m_HasFocus = false;
    bool m_HasImage = false;
    bool m_HasImageDisabled = false;
    QString m_AccessKey;
    bool m_Painting = false;
    bool m_drawPending = false; // a change waits for the paint that shows the button

    // Surface state.
    QPixmap m_MouseIcon;
    short m_MousePointer = 0;
    short m_OLEDropMode = 0;
    quint32 m_drawColor; // the surface's current drawing colour
    QList<QPointer<QShortcut>> m_accessShortcuts; // children of the window, not of the button
    bool m_leftPressInside = false;
    bool m_doubleClickRelease = false;
    std::unique_ptr<ComDataObject> m_dragData;
};
