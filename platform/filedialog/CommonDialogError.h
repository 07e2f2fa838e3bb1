#pragma once
// The errors a common dialog raises to its caller.
#include <QString>
#include <stdexcept>

namespace pultora::filedialog {

class CommonDialogError : public std::runtime_error {
public:
    enum Number : int { CancelSelected = 32755, BufferTooSmall = 32756 };
    explicit CommonDialogError(Number number);
    Number number() const { return m_number; }
    QString description() const { return QString::fromLatin1(what()); }

private:
    Number m_number;
};

}
