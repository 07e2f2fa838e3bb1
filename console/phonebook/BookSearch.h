#pragma once
// The reading queries of the own phone book. The operator's text and the
// caller's number reach SQLite only as bound parameters.
#include "console/phonebook/BookQuery.h"

#include <memory>

namespace pultora {

class DbStatement;
class PhoneBookDatabase;

// Columns of a listing row, in this order.
enum ListingColumn { ColName, ColCompany, ColOffice, ColMobile, ColHome, ColEmail, ColKey, ColVip };

// The statement that delivers the query's records; throws DbError. A
// listing matches the text followed by "*" (all entries: "*" alone); where
// the text begins with plain characters an index range on them narrows the
// records that the pattern comparison has to look at.
std::unique_ptr<DbStatement> PrepareListing(PhoneBookDatabase& db, const BookQuery& query);

// The VIP test: true when the first entry (lowest key) whose office, home or
// mobile number matches the number has VIP 1. Throws DbError.
bool FindVipNumber(PhoneBookDatabase& db, const QByteArray& number);

} // namespace pultora
