#pragma once
// One entry of the per-user key file: number, character 127, name. The number
// "XXX" marks a caption-only key, an empty value a free key.
#include <QByteArray>

namespace pultora {

struct BlfKeyEntry {
    enum class Kind { Free, Number, Caption };
    Kind kind = Kind::Free;
    QByteArray number;
    QByteArray name;
    // A stored value: its first piece at character 127 is the number, the second the name.
    static BlfKeyEntry parse(const QByteArray& value);
};

} // namespace pultora
