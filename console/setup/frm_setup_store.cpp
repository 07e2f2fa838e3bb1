// Reading every value the dialog offers into its controls, and writing every
// value back. Each step stands alone: a value a control cannot take leaves
// the control as the load prepared it, and a control without a value to give
// leaves its key as stored.
#include "console/setup/frm_setup.h"

#include "console/core/ConsoleCore.h"
#include "console/core/Conversions.h"
#include "console/setup/StoredForms.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ScreenText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QSlider>

namespace pultora {

namespace {

const QByteArray kSetup = "Setup", kSonstiges = "Sonstiges", kLdap = "Ldap", kKeycode = "Keycode";

struct KeyDefault {
    const char* key;
    const char* def;
};

const KeyDefault kColourKeys[3] = {{"BLF_Int_Busy", "8454016"}, {"BLF_Ext_Busy", "255"}, {"BLF_Called", "8454143"}};
const KeyDefault kIconKeys[9] = {{"Call_Extern", "1"}, {"Call_Intern", "2"},   {"Forw_Extern", "3"},
                                 {"Forw_Intern", "4"}, {"Recall_Extern", "5"}, {"Recall_Intern", "6"},
                                 {"Dor_Call", "7"},    {"Other_Call", "9"},    {"Vip_Call", "8"}};
// Function keys by field; fields 7 and 10 belong to no key.
const struct { int field; KeyDefault key; } kFunctionKeys[11] = {
    {0, {"Key_Answer", "2"}},   {1, {"Key_Cut", "3"}},      {2, {"Key_Transfer", "4"}},
    {3, {"Key_Hold", "5"}},     {4, {"Key_Park", "6"}},     {5, {"Key_Consultation_return", "7"}},
    {6, {"Key_Toggle", "8"}},   {8, {"Key_Forward", "9"}},  {9, {"Key_CallBack", "10"}},
    {11, {"Key_Mute", "11"}},   {12, {"Key_Consultation", "12"}}};
const KeyDefault kLdapKeys[10] = {{"IpAdresse", ""},       {"IPort", "389"},  {"Suchbasis", ""},
                                  {"Name", "sn"},          {"Firma", "company"}, {"Phone1", "telephonenumber"},
                                  {"Phone2", "mobile"},    {"Phone3", "homephone"}, {"Email", "mail"},
                                  {"Givenname", "givenname"}};

QByteArray bytes(const QLineEdit* field) { return ui::bytesFromScreen(field->text()); }
void showIn(QLineEdit* field, const QByteArray& value) { field->setText(ui::screenText(value)); }

void selectIn(QComboBox* list, const QByteArray& value)
{
    if (const auto pos = stored::listPosition(value, list->count()))
        list->setCurrentIndex(*pos);
}

QByteArray position(const QComboBox* list) { return QByteArray::number(list->currentIndex()); }

void tickFrom(QCheckBox* box, const QByteArray& value)
{
    const auto t = stored::tick(value);
    if (!t)
        return;
    if (*t == 2)
        box->setTristate(true);
    box->setCheckState(*t == 0 ? Qt::Unchecked : *t == 1 ? Qt::Checked : Qt::PartiallyChecked);
}

QByteArray tickOf(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Checked: return "1";
    case Qt::PartiallyChecked: return "2";
    default: return "0";
    }
}

} // namespace

void frm_setup::lese_setup()
{
    ConsoleCore& c = m_core;
    // Connection.
    selectIn(m_combo1, c.GetSetting(kSetup, "UsedPort"));
    Combo1_Click();
    showIn(m_txt_IP_Drelk, c.GetSetting(kSetup, "ZOVR"));
    showIn(m_txt_NR_Drelk, c.GetSetting(kSetup, "Used-Number"));
    if (const auto volume = stored::listPosition(c.GetSetting(kSetup, "UsedVolume"), m_sliderVolume->maximum() + 1);
        volume && *volume >= m_sliderVolume->minimum())
        m_sliderVolume->setValue(*volume);
    m_txt_Psw_Drelk->setText(ui::screenText(c.Get_UsedPSW()));
    m_loadedPsw = bytes(m_txt_Psw_Drelk);
    selectIn(m_combo_mixer[0], c.GetSetting(kSetup, "MixerDevice"));
    selectIn(m_combo_mixer[1], c.GetSetting(kSetup, "SoundDeviceOut"));
    selectIn(m_combo_mixer[2], c.GetSetting(kSetup, "SoundDeviceIn"));

    // BLF pages.
    const int rows = m_combo_Anzahl[0]->count() ? m_combo_Anzahl[0]->itemText(0).toInt() : 25;
    for (int i = 0; i < 2; ++i) {
        const QByteArray section = i == 0 ? "Blf1" : "Blf2";
        if (const auto pos = stored::keyCountPosition(c.GetSetting(section, "Totalcount"), rows,
                                                      m_combo_Anzahl[i]->count()))
            m_combo_Anzahl[i]->setCurrentIndex(*pos);
        showIn(m_blf_caption[i], c.GetSetting(section, "Caption"));
        tickFrom(m_check_BLF_Show[i], c.GetSetting(section, "BLF_Show"));
        tickFrom(m_check_ShowName[i], c.GetSetting(section, "Usedname"));
        tickFrom(m_checkBlfBold[i], c.GetSetting(section, "Bold"));
    }

    // Colours, call icons, message texts.
    for (int i = 0; i < 3; ++i) {
        if (const auto colour = stored::colour(c.GetSetting(kSetup, kColourKeys[i].key, kColourKeys[i].def)))
            setColour(i, *colour);
    }
    for (int i = 0; i < 9; ++i) {
        const auto item = stored::listPosition(c.GetSetting(kSetup, kIconKeys[i].key, kIconKeys[i].def),
                                               m_imageCombo[i]->count() + 1);
        if (item && *item >= 1)
            m_imageCombo[i]->setCurrentIndex(*item - 1);
    }
    for (int n = 1; n <= 5; ++n)
        showIn(m_msgTxt[n - 1], c.GetSetting(kSetup, "MsgTxt" + QByteArray::number(n)));

    for (const auto& k : kFunctionKeys)
        showIn(m_txtKeyCode[k.field], c.GetSetting(kKeycode, k.key.key, k.key.def));

    // Miscellaneous.
    selectIn(m_combo_book, c.GetSetting(kSonstiges, "UsedPhoneBook", "3"));
    if (m_combo_book->currentIndex() == 2)
        m_cmdLdap->setVisible(true);
    Combo_book_Click();
    selectIn(m_combo_brail, c.GetSetting(kSonstiges, "Brail", "2"));
    tickFrom(m_check1Brail, c.GetSetting(kSonstiges, "BrailActiv"));
    tickFrom(m_check_Show, c.GetSetting(kSonstiges, "Show", "1"));
    tickFrom(m_check_Parktext, c.GetSetting(kSonstiges, "HoldText", "0"));
    tickFrom(m_checkStatistik, c.GetSetting(kSonstiges, "Statistik", "0"));
    showIn(m_text_pultoServer[0], c.GetSetting(kSonstiges, "PultoraServer"));
    showIn(m_text_pultoServer[1], c.GetSetting(kSonstiges, "PultoraPort", "3001"));
    tickFrom(m_checkServer, c.GetSetting(kSonstiges, "ServerActiv", "0"));
    tickFrom(m_check_Toolbar, c.GetSetting(kSonstiges, "ShowToolbar", "0"));
    showIn(m_txt_email, c.GetSetting(kSonstiges, "Supportadr", c.SupportAddress()));

    for (int i = 0; i < 10; ++i)
        showIn(m_textLdap[i], c.GetSetting(kLdap, kLdapKeys[i].key, kLdapKeys[i].def));

    // Language list.
    const QByteArray used = c.GetSetting("Language", "Used", "0");
    const QString cfg = c.paths().File_LangCfg;
    const int total = ValInt(c.lese_ini("Language", "Total", cfg));
    for (int i = 0; i < total && i < 1000; ++i)
        m_combo_language->addItem(ui::screenText(c.lese_ini("Language", "Lang" + QByteArray::number(i), cfg)));
    m_combo_language->setCurrentIndex(-1);
    selectIn(m_combo_language, used);

    lese_GRP();
}

void frm_setup::speicher_setup()
{
    ConsoleCore& c = m_core;
    // One change of the settings file for the whole save: no other
    // program's save lands between two keys, no reader sees half of them.
    QList<SettingsStore::Value> values;
    const auto save = [&values](const QByteArray& section, const QByteArray& key, const QByteArray& value) {
        values.append({section, key, value});
    };
    save(kSetup, "UsedPort", position(m_combo1));
    save(kSetup, "ZOVR", bytes(m_txt_IP_Drelk));
    save(kSetup, "Used-Number", bytes(m_txt_NR_Drelk));
    save(kSetup, "UsedVolume", QByteArray::number(m_sliderVolume->value()));
    save(kSetup, "MixerDevice", position(m_combo_mixer[0]));
    save(kSetup, "SoundDeviceOut", position(m_combo_mixer[1]));
    save(kSetup, "SoundDeviceIn", position(m_combo_mixer[2]));
    // Only a password the operator changed is stored, and the credential
    // store's answer is not waited for: the core handles it when it comes.
    if (const QByteArray password = bytes(m_txt_Psw_Drelk); password != m_loadedPsw)
        c.Save_UsedPSW_Later(password);

    for (int i = 0; i < 2; ++i) {
        const QByteArray section = i == 0 ? "Blf1" : "Blf2";
        const QComboBox* count = m_combo_Anzahl[i];
        save(section, "Totalcount",
             count->currentIndex() < 0 ? QByteArray() : stored::trimBlanks(ui::bytesFromScreen(count->currentText())));
        save(section, "BLF_Show", tickOf(m_check_BLF_Show[i]));
        save(section, "Caption", stored::trimBlanks(bytes(m_blf_caption[i])));
        save(section, "Usedname", tickOf(m_check_ShowName[i]));
        save(section, "Bold", tickOf(m_checkBlfBold[i]));
    }

    for (int i = 0; i < 3; ++i)
        save(kSetup, kColourKeys[i].key, QByteArray::number(m_colours[i]));
    for (int i = 0; i < 9; ++i) {
        if (m_imageCombo[i]->currentIndex() >= 0)
            save(kSetup, kIconKeys[i].key, QByteArray::number(m_imageCombo[i]->currentIndex() + 1));
    }
    for (int n = 1; n <= 5; ++n)
        save(kSetup, "MsgTxt" + QByteArray::number(n), stored::trimBlanks(bytes(m_msgTxt[n - 1])));

    for (const auto& k : kFunctionKeys)
        save(kKeycode, k.key.key, bytes(m_txtKeyCode[k.field]));

    // Rows of another phone book must not stay in the result list.
    const QByteArray book = position(m_combo_book);
    if (c.settings().value(kSonstiges, "UsedPhoneBook").value_or(QByteArray()) != book && m_parts.clearResultList)
        m_parts.clearResultList();
    save(kSonstiges, "UsedPhoneBook", book);
    save(kSonstiges, "Brail", position(m_combo_brail));
    save(kSonstiges, "BrailActiv", tickOf(m_check1Brail));
    save(kSonstiges, "Show", tickOf(m_check_Show));
    save(kSonstiges, "HoldText", tickOf(m_check_Parktext));
    save(kSonstiges, "Statistik", tickOf(m_checkStatistik));
    save(kSonstiges, "PultoraServer", bytes(m_text_pultoServer[0]));
    save(kSonstiges, "PultoraPort", bytes(m_text_pultoServer[1]));
    save(kSonstiges, "ShowToolbar", tickOf(m_check_Toolbar));
    save(kSonstiges, "ServerActiv", tickOf(m_checkServer));
    save(kSonstiges, "Supportadr", bytes(m_txt_email));

    for (int i = 0; i < 10; ++i)
        save(kLdap, kLdapKeys[i].key, bytes(m_textLdap[i]));

    save("Language", "Used", position(m_combo_language));
    c.SaveSettings(values);
}

} // namespace pultora
