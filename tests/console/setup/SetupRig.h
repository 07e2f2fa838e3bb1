#pragma once
// A started console core with the texts the settings dialog shows, fake sound
// devices and a colour chooser and result list that record what they do.
#include "console/setup/frm_setup.h"
#include "platform/ini/IniDocument.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/IniNames.h"
#include "tests/support/CoreRig.h"

#include <QComboBox>
#include <QMap>
#include <algorithm>
#include <memory>

namespace pultora::testing {

struct SetupRig : CoreRig {
    int resultListCleared = 0;
    int boldApplied = 0;
    QList<QString> imported;
    QList<qint32> colourAnswers;   // what the colour dialog answers, in turn; 0 when none left
    SoundDeviceNames devices{{"Mixer A", "Mixer B"}, {"Out A", "Out B", "Out C"}, {"In A"}};
    int listRows = 25;

    SetupRig()
    {
        installLanguage("[Language]\r\n1013=Name:\r\n1007=New\r\n1051=Message text\r\n1024=OK\r\n1025=Cancel\r\n3000=Settings\r\n"
                        "3008=COM\r\n3070=Phone book\r\n3076=LDAP settings\r\n3079=Import\r\n"
                        "4012=Hide LDAP settings\r\n92046=up to 25 numbers\r\n");
    }

    void start() { core->Start_Core(); }

    SetupParts parts()
    {
        SetupParts p;
        p.listRows = [this] { return listRows; };
        p.clearResultList = [this] { ++resultListCleared; };
        p.setBlfBold = [this] { ++boldApplied; };
        p.chooseColour = [this](QWidget*, qint32) { return colourAnswers.isEmpty() ? 0 : colourAnswers.takeFirst(); };
        p.soundDevices = [this] { return devices; };
        p.importCsv = [this](const QString& path) { imported << path; };
        return p;
    }

    std::unique_ptr<frm_setup> open() { return std::make_unique<frm_setup>(*core, parts()); }

    void writeSettings(const QByteArray& ini) const { write(settingsFile(), ini); }

    // Every section and key of the settings file with its value as a reader
    // sees it; section and key names folded so that spelling does not count.
    static QMap<QByteArray, QByteArray> keysOf(const ini::IniDocument& doc)
    {
        QMap<QByteArray, QByteArray> out;
        for (const QByteArray& section : doc.sectionNames()) {
            for (const auto& e : doc.entries(section))
                out.insert(section.toLower() + "/" + e.key.toLower(), ini::cookValue(e.rawValue));
        }
        return out;
    }
    QMap<QByteArray, QByteArray> settingsKeys() const
    {
        auto doc = ini::loadIniFile(settingsFile());
        return doc ? keysOf(*doc) : QMap<QByteArray, QByteArray>();
    }
    QMap<QByteArray, QByteArray> expectedKeys(const QByteArray& iniText) const
    {
        write(tmp.path() + "/expected.ini", iniText);
        auto doc = ini::loadIniFile(tmp.path() + "/expected.ini");
        auto keys = doc ? keysOf(*doc) : QMap<QByteArray, QByteArray>();
        // Start-up writes where the phone book is.
        keys.insert("setup/database", core->settings().get("Setup", "Database"));
        return keys;
    }
    // The keys whose values differ, one line each: "key: actual | expected".
    static std::string differences(const QMap<QByteArray, QByteArray>& actual,
                                   const QMap<QByteArray, QByteArray>& expected)
    {
        QByteArray out;
        QList<QByteArray> keys = actual.keys() + expected.keys();
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        for (const QByteArray& k : keys) {
            const QByteArray a = actual.value(k, "<absent>"), e = expected.value(k, "<absent>");
            if (a != e)
                out += k + ": " + a + " | " + e + "\n";
        }
        return out.toStdString();
    }
};

template <typename W>
W* child(QWidget* w, const char* name)
{
    return w->findChild<W*>(QString::fromLatin1(name));
}

} // namespace pultora::testing
