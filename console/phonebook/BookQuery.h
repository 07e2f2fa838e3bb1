#pragma once
// A listing of the own phone book: which one and the operator's text. The
// last one run is kept so the result list can be filled again after an entry
// was edited.
#include <QString>

namespace pultora {

struct BookQuery {
    enum Kind { None, NamePrefix, CompanyPrefix, AllEntries };
    Kind kind = None;
    QString text;   // the operator's search text, as typed: every letter counts

    static BookQuery byName(const QString& text) { return {NamePrefix, text}; }
    static BookQuery byCompany(const QString& text) { return {CompanyPrefix, text}; }
    static BookQuery all() { return {AllEntries, QString()}; }
    bool isEmpty() const { return kind == None; }
    bool operator==(const BookQuery& o) const { return kind == o.kind && text == o.text; }
};

} // namespace pultora
