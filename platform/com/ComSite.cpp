/*
 * Answers ambient properties by name, in any case, by asking the site's virtual methods at each
 * call.
 */
#include "platform/com/ComSite.h"

#include <QGuiApplication>

QVariant ComSite::ambient(const QString& name) const
{
    if (name.compare(ambient::kDisplayName, Qt::CaseInsensitive) == 0)
        return displayName();
    if (name.compare(ambient::kFont, Qt::CaseInsensitive) == 0)
        return font();
    // The explicit type makes the variant hold a quint32.
    if (name.compare(ambient::kBackColor, Qt::CaseInsensitive) == 0)
        return QVariant::fromValue<quint32>(backColor());
    if (name.compare(ambient::kUserMode, Qt::CaseInsensitive) == 0)
        return userMode();
    if (name.compare(ambient::kDisplayAsDefault, Qt::CaseInsensitive) == 0)
        return displayAsDefault();
    return QVariant();
}

// Read at each call, so a changed application font is followed.
QFont NullSite::font() const { return QGuiApplication::font(); }
