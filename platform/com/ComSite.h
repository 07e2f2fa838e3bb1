#pragma once
// What a hosted control sees of its container: the ambient properties, the
// system-colour table to paint with, the change notification for persisted
// properties and the container's hyperlink navigation.
// The host implements it (ComControlSite is the ready-made one); a control
// without a site uses the values of NullSite.
#include "platform/com/ComError.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/SystemColors.h"

#include <QFont>
#include <QString>
#include <QVariant>

namespace ambient {
// Names of the ambient properties, as ComObject::ambientChanged receives them.
inline const QString kDisplayName = QStringLiteral("DisplayName");
inline const QString kFont = QStringLiteral("Font");
inline const QString kBackColor = QStringLiteral("BackColor");
inline const QString kUserMode = QStringLiteral("UserMode");
inline const QString kDisplayAsDefault = QStringLiteral("DisplayAsDefault");
} // namespace ambient

class ComSite {
public:
    virtual ~ComSite() = default;

    // The container's name for this control instance ("BT_BLF(3)").
    virtual QString displayName() const = 0;
    // The container's font, which new controls take.
    virtual QFont font() const = 0;
    // The container's back colour (OLE value).
    virtual OleColor backColor() const = 0;
    // True at run time, false while a designer edits the container.
    virtual bool userMode() const = 0;
    // True while the container shows this control as its default button.
    virtual bool displayAsDefault() const = 0;

    // The table that turns system-colour values into colours at paint time.
    virtual SystemColors systemColors() const = 0;

    // A persisted property changed (its property-bag name): the host's stored
    // copy is out of date.
    virtual void propertyChanged(const QString& name) = 0;

    // The container's hyperlink navigation (go to a URL).
    virtual ComError navigateHyperlink(const QString& url) = 0;

    // An ambient property by name (the names above); invalid for others.
    QVariant ambient(const QString& name) const;
};

// The site of a control that has no container: display name empty, the
// application font, button face, user mode on, not default, the application's
// palette; notifications go nowhere.
class NullSite : public ComSite {
public:
    QString displayName() const override { return QString(); }
    QFont font() const override;
    OleColor backColor() const override { return ole::kButtonFace; }
    bool userMode() const override { return true; }
    bool displayAsDefault() const override { return false; }
    SystemColors systemColors() const override { return SystemColors::fromApplication(); }
    void propertyChanged(const QString&) override {}
    ComError navigateHyperlink(const QString&) override { return ComError(); }
};

// Where a control keeps its site: the container's once it has one, a null
// site until then, so that the control never has to ask.
class SiteSlot {
public:
    void set(ComSite* site) { m_site = site; }
    ComSite* get() const { return m_site ? m_site : &m_null; }

private:
    ComSite* m_site = nullptr;
    mutable NullSite m_null;
};
