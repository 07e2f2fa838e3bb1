#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace pultora::contacts {

// One property of a card, its text decoded (transfer encoding and character
// set undone) but its escapes still in place, so that a structured value can
// be split at its unescaped separators first.
struct VCardProperty {
    QString name;                            // upper case, without its group
    QList<QPair<QString, QString>> params;   // names upper case; a bare 2.1 parameter is a TYPE
    QString raw;

    // The value as one text, escapes resolved.
    QString text() const;
    // The parts of a structured value (N, ADR, ORG) at each unescaped ";",
    // each with its escapes resolved; a missing part reads empty.
    QStringList components() const;
    QString component(int index) const;
    // A TYPE of the property, without regard to case ("work", "cell", ...).
    bool hasType(const QString& type) const;
    // How strongly the card prefers this property among those of its name:
    // 1 for TYPE=pref or PREF=1, n for PREF=n, 101 when not preferred at all.
    int preference() const;
};

struct VCard {
    QString version;                         // "2.1", "3.0", "4.0", or empty
    QList<VCardProperty> properties;         // in the card's order, PHOTO and other data left out
    // Where the card lies in the bytes it was read from: its BEGIN line to
    // its END line with that line's end.
    qsizetype begin = 0;
    qsizetype length = 0;

    const VCardProperty* first(const QString& name) const;
    QList<const VCardProperty*> all(const QString& name) const;
};

}
