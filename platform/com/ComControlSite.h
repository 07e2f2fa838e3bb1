#pragma once
// The host's side of one hosted control: the ambient properties it reports to
// the control, the notifications it receives, and the extender properties the
// host window adds to every control (Name, Index, Left, Top, Width, Height,
// Visible, ToolTipText, Tag, HelpContextID, Default, Cancel).
// Dispatching a name on the site reaches an extender property first, then the
// control's own member (see ComDispatch).
//
// Left, Top, Width and Height are in the container's unit: twips unless the
// scale mode says pixels.
#include "platform/com/ComSite.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class ComObject;
class QShortcut;
class QWidget;

class ComControlSite : public QObject, public ComSite {
    Q_OBJECT
    Q_PROPERTY(QString Name READ name)
    Q_PROPERTY(int Index READ index)
    Q_PROPERTY(double Left READ left WRITE setLeft)
    Q_PROPERTY(double Top READ top WRITE setTop)
    Q_PROPERTY(double Width READ width WRITE setWidth)
    Q_PROPERTY(double Height READ height WRITE setHeight)
    Q_PROPERTY(bool Visible READ visible WRITE setVisible)
    Q_PROPERTY(QString ToolTipText READ toolTipText WRITE setToolTipText)
    Q_PROPERTY(QString Tag READ tag WRITE setTag)
    Q_PROPERTY(int HelpContextID READ helpContextId WRITE setHelpContextId)
    Q_PROPERTY(bool Default READ isDefault WRITE setDefault)
    Q_PROPERTY(bool Cancel READ isCancel WRITE setCancel)
    Q_PROPERTY(QObject* Parent READ parentObject)
public:
    enum ScaleMode { Twips = 1, Pixels = 3 };

    // The ambient values a site starts with.
    struct Ambient {
        QFont font;
        OleColor backColor = ole::kButtonFace;
        bool userMode = true;
        // Shared: every site of a window paints with the same table (none: all black).
        std::shared_ptr<const SystemColors> systemColors;
        ScaleMode scaleMode = Twips;
    };
    // The application's font and palette, button face, user mode, twips.
    static Ambient defaultAmbient();

    // The site of control (a created object; a QWidget for visual controls).
    // It sets itself as the control's site; the control's objectName becomes
    // name, or name_index for an element of a control array.
    ComControlSite(QObject* control, const QString& name, int index = -1, QObject* parent = nullptr);
    ComControlSite(QObject* control, const QString& name, int index, const Ambient& ambient,
                   QObject* parent = nullptr);
    ~ComControlSite() override;

    QObject* control() const { return m_control; }
    QWidget* widget() const;
    ComObject* object() const;
    QString progId() const { return m_progId; }
    void setProgId(const QString& id) { m_progId = id; }

    // --- ComSite
    QString displayName() const override;
    QFont font() const override { return m_font; }
    OleColor backColor() const override { return m_backColor; }
    bool userMode() const override { return m_userMode; }
    bool displayAsDefault() const override { return m_default; }
    SystemColors systemColors() const override { return *m_systemColors; }
    void propertyChanged(const QString& name) override;
    ComError navigateHyperlink(const QString& url) override;

    // --- ambient values the host sets; a change tells the control.
    void setAmbientFont(const QFont& f);
    void setAmbientBackColor(OleColor c);
    void setUserMode(bool on);
    void setSystemColors(const SystemColors& table);
    void setSystemColors(std::shared_ptr<const SystemColors> table);
    // What the container's hyperlink navigation does (nothing when unset).
    void setHyperlinkHandler(std::function<ComError(const QString&)> handler) { m_navigate = std::move(handler); }

    // --- extender
    QString name() const { return m_name; }
    int index() const { return m_index; }
    ScaleMode scaleMode() const { return m_scaleMode; }
    void setScaleMode(ScaleMode m) { m_scaleMode = m; }
    double left() const;
    double top() const;
    double width() const;
    double height() const;
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    bool visible() const;
    void setVisible(bool on);
    QString toolTipText() const;
    void setToolTipText(const QString& t);
    QString tag() const { return m_tag; }
    void setTag(const QString& t) { m_tag = t; }
    int helpContextId() const { return m_helpContextId; }
    void setHelpContextId(int id) { m_helpContextId = id; }
    // Default: Enter in the window reaches the control as access key 13 and
    // the control is told DisplayAsDefault. Cancel: Esc reaches it as 27.
    bool isDefault() const { return m_default; }
    void setDefault(bool on);
    // The window or picture box the control sits on.
    QObject* parentObject() const;
    bool isCancel() const { return m_cancel; }
    void setCancel(bool on);

Q_SIGNALS:
    // A persisted property of the control changed (its property-bag name).
    void controlPropertyChanged(const QString& name);

private:
    double toUnit(int pixels, bool horizontal) const;
    int toPixels(double units, bool horizontal) const;
    void tellAmbient(const QString& name);
    void deliverKey(int keyAscii);

    QPointer<QObject> m_control;
    QString m_progId;
    QString m_name;
    int m_index = -1;
    QFont m_font;
    OleColor m_backColor = ole::kButtonFace;
    bool m_userMode = true;
    std::shared_ptr<const SystemColors> m_systemColors;
    std::function<ComError(const QString&)> m_navigate;
    ScaleMode m_scaleMode = Twips;
    QString m_tag;
    int m_helpContextId = 0;
    bool m_default = false;
    bool m_cancel = false;
    QShortcut* m_defaultKeys[2] = {nullptr, nullptr};
    QShortcut* m_cancelKey = nullptr;
};
