#pragma once
// A listing of the own phone book: which one and the operator's text. The
// last one run is kept so the result list can be filled again after an entry
// was edited.
#include <QByteArray>

namespace pultora {

struct BookQuery {
    enum Kind { None, NamePrefix, CompanyPrefix, AllEntries };
    Kind kind = None;
    QByteArray text;   // the operator's search text, as typed

    static BookQuery byName(const QByteArray& text) { return {NamePrefix, text}; }
    static BookQuery byCompany(const QByteArray& text) { return {CompanyPrefix, text}; }
    static BookQuery all() { return {AllEntries, QByteArray()}; }
    bool isEmpty() const { return kind == None; }
    bool operator==(const BookQuery& o) const { return kind == o.kind && text == o.text; }
};

} // namespace pultora
