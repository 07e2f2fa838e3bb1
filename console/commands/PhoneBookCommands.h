#pragma once
// The phone-book search and the details of a result row.
#include <cstdint>

namespace pultora {

class PhoneBookCommands {
public:
    virtual ~PhoneBookCommands() = default;
    // Asks for the search text and fills the result list; field 0 name, 1 company.
    virtual void Suche_Telefonbuch(int16_t field) = 0;
    // Shows the entry of the selected result row.
    virtual void Show_Book_Details() = 0;
};

} // namespace pultora
