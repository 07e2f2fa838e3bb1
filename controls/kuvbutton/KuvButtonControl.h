#pragma once
// The flat picture button of the KuvButton library: a caption and a picture
// (swapped for a hover picture while the pointer is over it), a frame that
// follows its state, the usual button events plus MouseIn and MouseOut, and a
// URL or mail address opened after every click. Hosts create it by ProgID and
// reach its members by name.
//
// Refresh draws the whole button into a persistent image; paintEvent only
// copies that image, so a grab shows exactly what Refresh made. Coordinates
// are whole pixels of the control; colours are OLE values.
#include "controls/kuvbutton/KuvButtonEnums.h"
#include "controls/kuvbutton/KuvButtonHooks.h"
#include "controls/kuvbutton/KuvButtonLayout.h"
#include "platform/com/ComDataObject.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComSite.h"
#include "platform/ui/PixelCanvas.h"

#include <QFont>
#include <QPixmap>
#include <QWidget>
#include <memory>

class QTimer;
namespace pultora {
class Shell;
}

class KuvButtonControl : public QWidget, public ComObject, public KuvButtonHooks {
    Q_OBJECT
    Q_INTERFACES(ComObject KuvButtonHooks)
    Q_CLASSINFO("DefaultProperty", "Caption")
    Q_PROPERTY(bool Enabled READ enabledProperty WRITE setEnabledProperty)
    Q_PROPERTY(QFont Font READ fontProperty WRITE setFontProperty)
    Q_PROPERTY(qint32 hwnd READ hwnd)
    Q_PROPERTY(short MousePointer READ mousePointer WRITE setMousePointer)
    Q_PROPERTY(QPixmap MouseIcon READ mouseIcon WRITE setMouseIcon)
    Q_PROPERTY(bool ShowBorderOnFocus READ showBorderOnFocus WRITE setShowBorderOnFocus)
    Q_PROPERTY(bool ShowFocusRect READ showFocusRect WRITE setShowFocusRect)
    Q_PROPERTY(bool Raised READ raised WRITE setRaised)
    Q_PROPERTY(bool BorderEdged READ borderEdged WRITE setBorderEdged)
    Q_PROPERTY(QString URL READ url WRITE setUrl)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(int PicturePosition READ picturePosition WRITE setPicturePosition)
    Q_PROPERTY(QPixmap Picture READ picture WRITE setPicture)
    Q_PROPERTY(qint32 PictureWidth READ pictureWidth WRITE setPictureWidth)
    Q_PROPERTY(qint32 PictureHeight READ pictureHeight WRITE setPictureHeight)
    Q_PROPERTY(int PictureSize READ pictureSize WRITE setPictureSize)
    Q_PROPERTY(QPixmap PictureHover READ pictureHover WRITE setPictureHover)
    Q_PROPERTY(quint32 ForeColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(quint32 BackColor READ backColor WRITE setBackColor)

public:
    explicit KuvButtonControl(QWidget* parent = nullptr);
    ~KuvButtonControl() override;

    // --- ComObject
    void setSite(ComSite* site) override;
    ComError initNew() override;
    ComError load(const PropertyBag& bag) override;
    ComError save(PropertyBag& bag) override;
    void ambientChanged(const QString& name) override;
    void accessKeyPressed(int keyAscii) override;
    ComError takeError() override { return m_error.take(); }

    // --- KuvButtonHooks
    void setShell(pultora::Shell* shell) override { m_shell = shell; }
    void setPointerProbe(PointerProbe probe) override { m_probe = std::move(probe); }
    void overTimerTick() override;

    // --- methods of the dispatch interface
    Q_INVOKABLE void Refresh();
    Q_INVOKABLE void GoToURL();

    // --- property accessors
    bool enabledProperty() const;
    void setEnabledProperty(bool on);
    QFont fontProperty() const { return m_font; }
    void setFontProperty(const QFont& f);
    qint32 hwnd() const;
    short mousePointer() const { return m_mousePointer; }
    void setMousePointer(short v);
    QPixmap mouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QPixmap& p);
    bool showBorderOnFocus() const { return m_showBorderOnFocus; }
    void setShowBorderOnFocus(bool on);
    bool showFocusRect() const { return m_showFocusRect; }
    void setShowFocusRect(bool on);
    bool raised() const { return m_raised; }
    void setRaised(bool on);
    bool borderEdged() const { return m_borderEdged; }
    void setBorderEdged(bool on);
    QString url() const { return m_url; }
    void setUrl(const QString& u);
    QString caption() const { return m_caption; }
    void setCaption(const QString& c);
    int picturePosition() const { return m_picturePosition; }
    void setPicturePosition(int v);
    QPixmap picture() const { return m_picture; }
    void setPicture(const QPixmap& p);
    qint32 pictureWidth() const { return m_pictureWidth; }
    void setPictureWidth(qint32 v);
    qint32 pictureHeight() const { return m_pictureHeight; }
    void setPictureHeight(qint32 v);
    int pictureSize() const { return m_pictureSize; }
    void setPictureSize(int v);
    QPixmap pictureHover() const { return m_pictureHover; }
    void setPictureHover(const QPixmap& p);
    quint32 foreColor() const { return m_foreColor; }
    void setForeColor(quint32 c);
    quint32 backColor() const { return m_backColor; }
    void setBackColor(quint32 c);

Q_SIGNALS:
    // The events; every argument by reference.
    void Click();
    void KeyDown(short* KeyCode, short* Shift);
    void KeyPress(short* KeyAscii);
    void KeyUp(short* KeyCode, short* Shift);
    void MouseDown(short* Button, short* Shift, float* X, float* Y);
    void MouseMove(short* Button, short* Shift, float* X, float* Y);
    void MouseUp(short* Button, short* Shift, float* X, float* Y);
    void MouseIn(short* Shift);
    void MouseOut(short* Shift);
    void OLEDragDrop(ComDataObject* Data, qint32* Effect, short* Button, short* Shift, float* X, float* Y);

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
    void dropEvent(QDropEvent* e) override;

private:
    // The arguments of a mouse event as the events carry them.
    struct MouseArgs {
        short button = 0;
        short shift = 0;
        float x = 0;
        float y = 0;
    };

    ComSite* site() const;
    void notify(const char* name);
    // Refresh after a property write. Pending events are left for the caller's
    // event loop: hosts write properties from inside their own handlers.
    void repaintAfterChange();
    void applyCursor();
    void applyPictureSizeRule();
    QSize ownSize(const QPixmap& p) const;
    bool inside(float x, float y) const;
    MouseArgs argsOf(const QMouseEvent* e, Qt::MouseButtons buttons) const;
    void raiseMouse(void (KuvButtonControl::*signal)(short*, short*, float*, float*), MouseArgs a);
    void handlePress(const MouseArgs& a);
    void clickAndGo();

    // painting
    void calcLayout();
    void drawPicture();
    void drawFocusRect();
    void drawCaption();
    void drawFrame();
    QColor color(quint32 ole) const;

    SiteSlot m_site;
    ComErrorSlot m_error;
    pultora::Shell* m_shell = nullptr;
    std::unique_ptr<pultora::Shell> m_desktopShell;
    PointerProbe m_probe;

    // Kept by the control itself.
    QString m_caption;
    int m_picturePosition = kuvbutton::gbLEFT;
    QPixmap m_picture;       // current: drawn and returned by Picture
    QPixmap m_pictureNormal; // the last one given to Picture
    QPixmap m_pictureHover;
    qint32 m_pictureWidth = 32;
    qint32 m_pictureHeight = 32;
    int m_pictureSize = kuvbutton::size32x32;
    QString m_url;
    bool m_borderEdged = false;
    bool m_raised = false;
    bool m_showBorderOnFocus = true;
    bool m_showFocusRect = true;
    QFont m_font; // g_Font

    // Kept by the control's window.
    quint32 m_foreColor;
    quint32 m_backColor;
    short m_mousePointer = 0;
    QPixmap m_mouseIcon;

    // Run-time state.
    bool m_hasFocus = false; // g_HasFocus
    bool m_pressed = false;  // g_Pressed
    bool m_hover = false;    // g_Hover
    bool m_keyDown = false;  // g_KeyDown
    MouseArgs m_lastPress;
    QTimer* m_overTimer = nullptr; // OverTimer
    QImage m_pict;                 // PICT, the picture's off-screen surface

    // Layout and the persistent image.
    kuvbutton::Layout m_layout;
    kuvbutton::Rect m_focusRect;
    PixelCanvas m_canvas;
};
