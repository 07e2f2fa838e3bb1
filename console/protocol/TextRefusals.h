#pragma once
// What the operator is told when a text for the telephone system holds a
// letter Windows-1252 has not: the system takes no other characters, and a
// letter it has not would reach it as "?".
#include <QByteArray>
#include <QString>

namespace pultora {

// A forwarding or night-service target: the question's title and what the
// target is called ("forwarding target").
QByteArray TargetNotStored(const QByteArray& question, const QByteArray& target);
// An info text typed in its question (named by its title).
QByteArray InfoTextNotSent(const QByteArray& question);
// A message text chosen from a menu, shown letter for letter.
QString StoredInfoTextNotSent(const QString& text);

} // namespace pultora
