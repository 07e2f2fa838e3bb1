#pragma once
// What the settings dialog takes from the console around it. Every member may
// be left unset: the dialog then does without (no result list to empty, no
// BLF pages to re-apply) or asks the utility library (colours, sound devices).
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace pultora {

// The three sound-device lists in the platform's device order: a name's
// position is the device number.
struct SoundDeviceNames {
    QList<QByteArray> mixers;
    QList<QByteArray> waveOut;
    QList<QByteArray> waveIn;
};

struct SetupParts {
    std::function<int()> listRows;                             // BLF keys per column; 25 when unset
    std::function<void()> clearResultList;                     // empties roListBox1
    std::function<void()> setBlfBold;                          // Set_BLF_Bold of the BLF pages
    std::function<qint32(QWidget* owner, qint32 colour)> chooseColour;   // 0 when cancelled
    std::function<SoundDeviceNames()> soundDevices;
    std::function<void(const QString& path)> importCsv;        // Import_CsvToBook
};

} // namespace pultora
