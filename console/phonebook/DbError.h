#pragma once
// A failure of the phone book's file or of reading an import file, with its
// description in Windows-1252 for the operator's message.
#include <QByteArray>
#include <stdexcept>

namespace pultora {

class DbError : public std::runtime_error {
public:
    explicit DbError(const QByteArray& description);
    const QByteArray& description() const { return m_description; }

private:
    QByteArray m_description;
};

} // namespace pultora
