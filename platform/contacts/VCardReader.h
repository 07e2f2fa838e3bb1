#pragma once
// Reads the cards of one vCard file: versions 2.1 (quoted-printable, CHARSET=,
// folding that keeps its blank, base64 data ended by an empty line), 3.0 and
// 4.0 (folding that drops one blank, backslash escapes). Text without a
// CHARSET is UTF-8 when it is valid UTF-8, else Windows-1252. Pictures,
// sounds and keys are skipped unread.
//
// A file is taken whole or not at all: a card left open, an END without its
// BEGIN, a line inside a card that is no property, or a file beyond the size
// limit gives an error and no cards, so that a half-read file never shows a
// part of its contacts as if it were all of them.
#include "platform/contacts/VCard.h"

#include <QByteArray>

namespace pultora::contacts {

// The largest file read (an address book of 10,000 cards is about 3 MB).
inline constexpr qint64 kMaxVCardFileBytes = 32 * 1024 * 1024;

struct VCardFile {
    QList<VCard> cards;
    QString error;   // empty when the file was read
    bool ok() const { return error.isEmpty(); }
};

VCardFile ReadVCards(const QByteArray& bytes);

}
