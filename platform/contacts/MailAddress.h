#pragma once

#include <QString>
#include <optional>

namespace pultora::contacts {

// The address a mail may be addressed to: the text without surrounding blanks,
// when that is one address the mail program takes as it is. Every address of
// the plain dot-atom form passes: letters and digits (those of other scripts
// too, for internationalised addresses), dots and the marks
// "! # $ & ' * + - / = ? ^ _ ` { | } ~", with exactly one "@" between a name
// and a domain. The address reaches the mail program as one argument and
// percent-encoded in a "mailto:" request, so these marks stay part of it.
// Refused is what could make the mail program read more than one address, a
// header, an option or an escape of its own: "%" (the mail program decodes
// "%0A" into a line break), a leading "-", blanks, control and format
// characters, quotes, a backslash, ", ; : < > ( ) [ ]", and any other count of
// "@" than one (so a "mailto:" prefix is refused too).
std::optional<QString> SingleMailAddress(const QString& text);

}
