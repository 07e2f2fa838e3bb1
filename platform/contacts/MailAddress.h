#pragma once

#include <QString>
#include <optional>

namespace pultora::contacts {

// The address a mail may be addressed to: the text without surrounding blanks,
// when that is one plain address. Plain address text is letters and digits
// (those of other scripts too, for internationalised addresses) and the marks
// ". _ - +", with exactly one "@" between a name and a domain. Anything else is
// refused, because the mail program or a "mailto:" request could read it as
// more than one address, a header, an option or an escape of its own: blanks,
// control characters, quotes, "?", "&", ",", ";", a "%" escape (the mail
// program decodes "%0A" into a line break), a leading "-" or a "mailto:" prefix.
std::optional<QString> SingleMailAddress(const QString& text);

}
