#pragma once
#include <QHash>
#include <QString>

namespace pultora {

// Which device is the serial port of a port index (0 for the first port).
// By default index N is /dev/ttySN; section SerialPorts of the platform file
// ($XDG_CONFIG_HOME/Pultora/platform.ini) names another device per index:
//
//   [SerialPorts]
//   0=/dev/ttyUSB0
//   2=/dev/serial/by-id/usb-FTDI_cable-if00-port0
class SerialPortMap {
public:
    SerialPortMap() = default;
    // Reads the overrides from an INI file; a missing or unreadable file gives the defaults.
    static SerialPortMap fromFile(const QString& path);
    // The platform file of the current user.
    static QString platformFile();
    static SerialPortMap load() { return fromFile(platformFile()); }

    void setDevice(int index, const QString& device) { devices_.insert(index, device); }
    // The device of a port index; empty for a negative index.
    QString device(int index) const;

private:
    QHash<int, QString> devices_;
};

}  // namespace pultora
