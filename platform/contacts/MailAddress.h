#pragma once

#include <QString>
#include <optional>

namespace pultora::contacts {

// The address a mail may be addressed to: the text without surrounding blanks,
// when that is one plain address. Nothing for an empty text or a text that
// could be read as more than one address, as a header or option, or as a
// mailto: request of its own (whitespace, control characters, quotes, ?, &, ,
// or ; inside, a leading "-" or a "mailto:" prefix), and none without exactly
// one "@" between a name and a domain.
std::optional<QString> SingleMailAddress(const QString& text);

}
