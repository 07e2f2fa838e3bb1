// The status-group page: the list of groups, a group's members, and the new,
// save and delete buttons, which write the store at once.
#include "console/setup/frm_setup.h"

#include "console/core/ConsoleCore.h"
#include "console/core/StatusGroupSection.h"
#include "platform/ini/IniNames.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ScreenText.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

namespace pultora {

QByteArray frm_setup::groupName() const
{
    return ui::bytesFromScreen(m_txtgrp_bez->text());
}

void frm_setup::lese_GRP()
{
    m_comboGrp->clear();
    m_txtTln->clear();
    m_txtgrp_bez->clear();
    const auto entries = m_core.GetAllSettings(setting::Group);
    if (!entries)
        return;
    QList<QString> names;
    for (const auto& entry : *entries) {
        if (!entry.first.isEmpty())
            names.append(ui::screenText(entry.first));
    }
    if (names.isEmpty())
        return;
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    m_comboGrp->addItems(names);
    m_comboGrp->setCurrentIndex(0);
    comboGrp_Click();
}

void frm_setup::comboGrp_Click()
{
    m_txtTln->clear();
    m_txtgrp_bez->setText(m_comboGrp->currentText());
    const QByteArray name = groupName();
    m_lblGruppeWarnung->setText(ui::screenText(name + " - " + m_core.lese_Sprache(92046)));
    const QByteArray section = StatusGroupSection(name);
    if (section.isEmpty())
        return;
    QByteArray members;
    for (int i = 1; i <= kStatusGroupMembers; ++i) {
        const QByteArray member = m_core.GetSetting(section, QByteArray::number(i));
        if (!member.isEmpty())
            members += member + '\n';
    }
    m_txtTln->setPlainText(ui::screenText(members));
}

void frm_setup::bt_neu_Click()
{
    InputRequest request;
    request.prompt = m_core.lese_Sprache(1013);
    request.title = m_core.lese_Sprache(1007);
    request.caption1 = m_core.Std_Text(1024);
    request.caption2 = m_core.Std_Text(1025);
    // The status menu, the status list and the telephone-system commands take
    // a group by its Windows-1252 name.
    const std::optional<QByteArray> typed = m_core.Show_Input1252(
        request, "A status group's name can hold only characters of Windows-1252; no group was started.");
    if (!typed)
        return;
    const QByteArray name = *typed;
    if (name.isEmpty())
        return;
    m_txtgrp_bez->setText(ui::screenText(name));
    m_lblGruppeWarnung->setText(ui::screenText(name + " - " + m_core.lese_Sprache(92046)));
    m_txtTln->clear();
    m_txtTln->setFocus();
}

void frm_setup::bt_ubernehmen_Click()
{
    const QByteArray name = groupName();
    const QByteArray section = StatusGroupSection(name);
    if (section.isEmpty() || m_txtTln->toPlainText().isEmpty()) {
        beep();
        return;
    }
    SettingsStore& store = m_core.settings();
    // A name that differs from a stored one only in letter case is that
    // group; it takes the new spelling.
    if (const auto entries = store.entries(setting::Group)) {
        for (const auto& entry : *entries) {
            if (entry.first != name && ini::namesEqual(entry.first, name))
                store.removeKey(setting::Group, entry.first);
        }
    }
    if (!store.save(setting::Group, name, name)) {
        // Without its entry in the list the members would be unreachable.
        m_core.Write_ErrorLog({"Status group not saved: " + name, "bt_ubernehmen_Click",
                               QFile::encodeName(store.filePath())});
        beep();
        return;
    }
    const QList<QByteArray> lines = ui::bytesFromScreen(m_txtTln->toPlainText()).split('\n');
    for (int i = 1; i <= kStatusGroupMembers; ++i)
        m_core.SaveSetting(section, QByteArray::number(i), i <= lines.size() ? lines[i - 1] : QByteArray());
    lese_GRP();
}

void frm_setup::bt_del_Click()
{
    const QByteArray name = ui::bytesFromScreen(m_comboGrp->currentText());
    const QByteArray section = StatusGroupSection(name);
    // No name, no group: above all never the section of all groups.
    if (section.isEmpty())
        return;
    m_core.DeleteSetting(section);
    m_core.DeleteSetting(setting::Group, name);
    lese_GRP();
}

} // namespace pultora
