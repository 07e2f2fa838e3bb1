#pragma once
// The calendar lookup over the contact folders that the contact phone book
// reads: the folder itself first, then its subfolders in their order, the
// first matching card wins. Every search reads the folders as they are then.
#include "console/service/ContactFinder.h"

#include <functional>

namespace pultora {

class FolderContactFinder : public ContactFinder {
public:
    // The number traced when the contact folder cannot be read ("path not found").
    static constexpr int FolderUnreadable = 76;
    // Where each search finds the contact folder.
    using Root = std::function<QString()>;

    // By default the configured folder (section Contacts, key Folder of the
    // platform file) at the time of each search.
    explicit FolderContactFinder(Root root = {});

    ContactSearch findPerson(const QString& lookup, LookupBy by) override;

private:
    Root m_root;
};

} // namespace pultora
