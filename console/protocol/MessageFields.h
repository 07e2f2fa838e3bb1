#pragma once
// Checked access to the fields of a received attendant message. Positions count
// from 1 at the 0xBD marker (b1 marker, b2 type, b3 sub-id, b4 length, b5 payload).
// A read past the end raises LinkError::invalidArgument(): a parser never reads
// outside the message, it fails as a whole and drops it.
#include "console/protocol/Codecs.h"
#include "console/protocol/LinkError.h"

#include <QByteArray>
#include <cstdint>

namespace pultora {

class MessageFields {
public:
    explicit MessageFields(const QByteArray& message) : m_message(message) {}

    const QByteArray& message() const { return m_message; }
    int size() const { return int(m_message.size()); }
    bool has(int position) const { return position >= 1 && position <= size(); }

    // Byte at a position, 0..255.
    int b(int position) const
    {
        if (!has(position))
            throw LinkError::invalidArgument();
        return static_cast<uint8_t>(m_message.at(position - 1));
    }

    // Two-byte number at position and position + 1 (Make_Int: 65535 none, overflow error).
    int word(int position) const { return Make_Int(b(position), b(position + 1)); }

    // Up to count bytes from a position; fewer (or none) when the message is shorter.
    QByteArray mid(int position, int count) const
    {
        if (position < 1 || count <= 0 || position > size())
            return {};
        return m_message.mid(position - 1, count);
    }

    // Exactly count bytes from a position; a short message is an error.
    QByteArray field(int position, int count) const
    {
        if (count < 0 || !has(position) || !has(position + count - 1))
            throw LinkError::invalidArgument();
        return m_message.mid(position - 1, count);
    }

    // The last byte, wherever it stands.
    int last() const { return b(size()); }

private:
    QByteArray m_message;
};

} // namespace pultora
