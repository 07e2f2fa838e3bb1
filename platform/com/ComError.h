#pragma once
// The status every dispatched member returns: number, description and source.
// C++ exceptions never cross a plugin or signal boundary; a member that fails
// hands back a ComError instead, and number 0 means success.
#include <QString>
#include <QtGlobal>

struct ComError {
    // Interface-defined errors are numbered from this base: a control's own
    // error 555 is 0x80040000 + 555 = 0x8004022B.
    static constexpr quint32 kInterfaceBase = 0x80040000u;

    // Numbers of the platform's own errors.
    enum Platform : qint32 {
        kInvalidCall = 5,        // "Invalid procedure call or argument"
        kOverflow = 6,           // "Overflow"
        kSubscriptOutOfRange = 9, // "Subscript out of range"
        kTypeMismatch = 13,      // "Type mismatch"
        kCannotCreate = 429,     // "Component can't create object"
        kNotSupported = 438,     // "Object doesn't support this property or method"
        kWrongArguments = 450,   // "Wrong number of arguments or invalid property assignment"
        kObjectRequired = 424,   // "Object required"
        kReadOnly = 383,         // "Can't assign to read-only property"
    };

    qint32 number = 0;
    QString description;
    QString source;

    bool ok() const { return number == 0; }
    bool failed() const { return number != 0; }
    quint32 code() const { return quint32(number); }

    static ComError none() { return {}; }
    static ComError make(qint32 number, const QString& description, const QString& source);
    // offset above kInterfaceBase, e.g. interfaceError(555, ...) -> 0x8004022B
    static ComError interfaceError(int offset, const QString& description, const QString& source);
    // A platform error with its standard description.
    static ComError platform(Platform number, const QString& source);
    static QString platformDescription(qint32 number);
};

bool operator==(const ComError& a, const ComError& b);

// The error slot of a hosted object: the member that fails raises into it, the
// dispatcher takes it out after the call (see ComObject::takeError). The first
// error of a call wins, so a failure deep in a repaint is not overwritten by a
// later step.
class ComErrorSlot {
public:
    void raise(const ComError& e)
    {
        if (m_error.ok())
            m_error = e;
    }
    bool pending() const { return m_error.failed(); }
    ComError take()
    {
        ComError e = m_error;
        m_error = ComError();
        return e;
    }

private:
    ComError m_error;
};
