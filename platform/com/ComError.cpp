/*
 * Builds the errors that members return and compares them. platform() and interfaceError() both
 * end in make(), the first with a text looked up by number, the second with a number shifted by
 * the interface base.
 */
#include "platform/com/ComError.h"

ComError ComError::make(qint32 number, const QString& description, const QString& source)
{
    ComError e;
    e.number = number;
    e.description = description;
    e.source = source;
    return e;
}

ComError ComError::interfaceError(int offset, const QString& description, const QString& source)
{
    // Added unsigned, as the base does not fit a qint32. The result is negative as a qint32, so
    // failure is tested as number != 0, not as number > 0.
    return make(qint32(kInterfaceBase + quint32(offset)), description, source);
}

ComError ComError::platform(Platform number, const QString& source)
{
    return make(number, platformDescription(number), source);
}

QString ComError::platformDescription(qint32 number)
{
    switch (number) {
    case kInvalidCall: return QStringLiteral("Invalid procedure call or argument");
    case kOverflow: return QStringLiteral("Overflow");
    case kSubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case kTypeMismatch: return QStringLiteral("Type mismatch");
    case kObjectRequired: return QStringLiteral("Object required");
    case kReadOnly: return QStringLiteral("Can't assign to read-only property");
    case kCannotCreate: return QStringLiteral("Component can't create object");
    case kNotSupported: return QStringLiteral("Object doesn't support this property or method");
    case kWrongArguments: return QStringLiteral("Wrong number of arguments or invalid property assignment");
    // Numbers without a text of their own, interface errors included, get this one.
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

bool operator==(const ComError& a, const ComError& b)
{
    return a.number == b.number && a.description == b.description && a.source == b.source;
}
