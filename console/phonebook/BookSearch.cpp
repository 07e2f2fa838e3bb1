#include "console/phonebook/BookSearch.h"

#include "console/phonebook/LikePattern.h"
#include "console/phonebook/PhoneBookDatabase.h"

namespace pultora {

namespace {

const QByteArray kColumns = "SELECT Feld0, Feld1, Feld5, Feld8, Feld7, feld12, Feld11, VIP FROM Firma WHERE ";

bool isAscii(const QByteArray& text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

std::unique_ptr<DbStatement> PrepareListing(PhoneBookDatabase& db, const BookQuery& query)
{
    // The field names come from this fixed choice, never from the operator.
    const QByteArray field = query.kind == BookQuery::CompanyPrefix ? "Feld1" : "Feld0";
    const QString pattern = query.kind == BookQuery::AllEntries ? QStringLiteral("*") : query.text + u'*';
    const QByteArray prefix = LiteralPrefix(pattern);
    std::unique_ptr<DbStatement> st;
    if (prefix.isEmpty()) {
        st = std::make_unique<DbStatement>(db, (kColumns + "like_pattern(?1, " + field + ")").constData());
    } else {
        // Under NOCASE every text that begins with the prefix, in any case of
        // its ASCII letters, lies in [prefix, prefix with its last byte raised).
        QByteArray upper = prefix;
        upper[upper.size() - 1] = char(upper.back() + 1);
        st = std::make_unique<DbStatement>(
            db, (kColumns + field + " >= ?2 COLLATE NOCASE AND " + field + " < ?3 COLLATE NOCASE AND like_pattern(?1, "
                 + field + ")")
                    .constData());
        st->bindText(2, prefix);
        st->bindText(3, upper);
    }
    st->bindString(1, pattern);
    return st;
}

bool FindVipNumber(PhoneBookDatabase& db, const QByteArray& number)
{
    // Without wildcards the comparison is equality regardless of case, which
    // the NOCASE indexes answer directly for ASCII text.
    // Of several entries with the number the one stored first (the lowest
    // key) counts: the index order would make the answer depend on which
    // field holds the number.
    const bool exact = !HasWildcard(number) && isAscii(number);
    DbStatement st(db, exact ? "SELECT VIP FROM Firma WHERE Feld5 = ?1 COLLATE NOCASE OR Feld7 = ?1 COLLATE NOCASE"
                               " OR Feld8 = ?1 COLLATE NOCASE ORDER BY Feld11 LIMIT 1"
                             : "SELECT VIP FROM Firma WHERE like_pattern(?1, Feld5) OR like_pattern(?1, Feld7)"
                               " OR like_pattern(?1, Feld8) ORDER BY Feld11 LIMIT 1");
    st.bindText(1, number);
    if (!st.step())
        return false;
    return st.isInteger(0) && st.int64(0) == 1;
}

} // namespace pultora
