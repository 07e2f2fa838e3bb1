#pragma once
// The program's version information as the about window and the support
// text show it.
#include <QByteArray>

namespace pultora {

struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;
    QByteArray legalNotice;

    // This build's version.
    static ProgramVersion current();
    // "3.1.12": each number in decimal without leading zeros.
    QByteArray numbers() const;
};

} // namespace pultora
