// Reading every value the dialog offers into its controls, and writing every
// value back. Each step stands alone: a value a control cannot take leaves
// the control as the load prepared it, and a control without a value to give
// leaves its key as stored.
#include "console/setup/frm_setup.h"

#include "console/core/ConsoleCore.h"
#include "console/core/Conversions.h"
#include "console/setup/StoredForms.h"
#include "platform/settings/SettingsKeys.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ScreenText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QSlider>

namespace pultora {

namespace {

namespace S = setting::Setup;
namespace K = setting::Keycode;
namespace O = setting::Sonstiges;
namespace L = setting::Ldap;
namespace B = setting::Blf;

// In the order of the dialog's fields.
const setting::Key* const kColourKeys[3] = {&S::BLF_Int_Busy, &S::BLF_Ext_Busy, &S::BLF_Called};
// The index is that of m_imageCombo, for loading and saving alike: moving an entry here hands one
// call type's icon to another.
const setting::Key* const kIconKeys[9] = {&S::Call_Extern,   &S::Call_Intern,   &S::Forw_Extern,
                                          &S::Forw_Intern,   &S::Recall_Extern, &S::Recall_Intern,
                                          &S::Dor_Call,      &S::Other_Call,    &S::Vip_Call};
// Function keys by field; fields 7 and 10 belong to no key.
const struct { int field; const setting::Key& key; } kFunctionKeys[11] = {
    {0, K::Key_Answer}, {1, K::Key_Cut},     {2, K::Key_Transfer}, {3, K::Key_Hold},
    {4, K::Key_Park},   {5, K::Key_Consultation_return},           {6, K::Key_Toggle},
    {8, K::Key_Forward}, {9, K::Key_CallBack}, {11, K::Key_Mute}, {12, K::Key_Consultation}};
// The index is that of m_textLdap. The rules file relies on this order too: cmdLdapStandard_Click
// fills fields 3 to 8, here Name to Email, and keyAllowed lets only digits, dots and backspace
// into field 0, the address.
const setting::Key* const kLdapKeys[10] = {&L::IpAdresse, &L::IPort,  &L::Suchbasis, &L::Name,  &L::Firma,
                                           &L::Phone1,    &L::Phone2, &L::Phone3,    &L::Email, &L::Givenname};

QByteArray bytes(const QLineEdit* field) { return ui::bytesFromScreen(field->text()); }
// The settings file keeps every character of a typed text.
void showIn(QLineEdit* field, const QString& value) { field->setText(value); }

// The list must be filled before this runs, because its count is the limit for the stored
// position. A value that gives no position leaves the selection as it was.
void selectIn(QComboBox* list, const QByteArray& value)
{
    if (const auto pos = stored::listPosition(value, list->count()))
        list->setCurrentIndex(*pos);
}

QByteArray position(const QComboBox* list) { return QByteArray::number(list->currentIndex()); }

// A value that is no tick state leaves the box as the dialog set it up.
void tickFrom(QCheckBox* box, const QByteArray& value)
{
    const auto t = stored::tick(value);
    if (!t)
        return;
    // Only a stored 2 makes the box three-state; 0 and 1 leave its mode alone, so the operator's
    // clicks gain no third state.
    if (*t == 2)
        box->setTristate(true);
    box->setCheckState(*t == 0 ? Qt::Unchecked : *t == 1 ? Qt::Checked : Qt::PartiallyChecked);
}

// The reverse of tickFrom: a partly checked box gives "2", which loads as partly checked again.
QByteArray tickOf(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Checked: return "1";
    case Qt::PartiallyChecked: return "2";
    default: return "0";
    }
}

} // namespace

// Fills the controls from the settings. A list comes before the handler that reads its selection,
// and the password field before the copy that saving compares with.
void frm_setup::lese_setup()
{
    ConsoleCore& c = m_core;
    // Connection.
    selectIn(m_combo1, c.GetSetting(S::UsedPort));
    // Called outright, since a combo box signals no index change when the stored position is
    // already current. The frame and label must still fit the type: 6 shows both, 7 the taller
    // frame alone.
    Combo1_Click();
    showIn(m_txt_IP_Drelk, c.settings().text(S::ZOVR));
    showIn(m_txt_NR_Drelk, c.settings().text(S::UsedNumber));
    // The limit is one past the highest position, so a slider ending at 10 passes 11 and still
    // takes a stored 10. The lower end needs its own check, as the slider may start above 0.
    if (const auto volume = stored::listPosition(c.GetSetting(S::UsedVolume), m_sliderVolume->maximum() + 1);
        volume && *volume >= m_sliderVolume->minimum())
        m_sliderVolume->setValue(*volume);
    m_txt_Psw_Drelk->setText(ui::screenText(c.Get_UsedPSW()));
    // Read back from the field, not taken from the core's answer, so a character changed by the
    // conversion to screen text does not look like an edit in speicher_setup.
    m_loadedPsw = bytes(m_txt_Psw_Drelk);
    selectIn(m_combo_mixer[0], c.GetSetting(S::MixerDevice));
    selectIn(m_combo_mixer[1], c.GetSetting(S::SoundDeviceOut));
    selectIn(m_combo_mixer[2], c.GetSetting(S::SoundDeviceIn));

    // BLF pages.
    const int rows = m_combo_Anzahl[0]->count() ? m_combo_Anzahl[0]->itemText(0).toInt() : 25;
    for (int i = 0; i < 2; ++i) {
        const char* const section = B::Page(i + 1);
        // The setting holds a number of keys, not a list position. The first entry's number is
        // passed along to work out the position: a list starting with "25" gives rows = 25, as
        // does an empty list.
        if (const auto pos = stored::keyCountPosition(c.GetSetting(B::Totalcount.in(section)), rows,
                                                      m_combo_Anzahl[i]->count()))
            m_combo_Anzahl[i]->setCurrentIndex(*pos);
        showIn(m_blf_caption[i], c.settings().text(B::Caption.in(section)));
        tickFrom(m_check_BLF_Show[i], c.GetSetting(B::BLF_Show.in(section)));
        tickFrom(m_check_ShowName[i], c.GetSetting(B::Usedname.in(section)));
        tickFrom(m_checkBlfBold[i], c.GetSetting(B::Bold.in(section)));
    }

    // Colours, call icons, message texts.
    for (int i = 0; i < 3; ++i) {
        if (const auto colour = stored::colour(c.GetSetting(*kColourKeys[i])))
            setColour(i, *colour);
    }
    for (int i = 0; i < 9; ++i) {
        // Icons are stored counting from 1: a stored 3 selects entry 2. Hence the limit of count +
        // 1, which lets the last entry through, and the check below that turns away 0.
        const auto item = stored::listPosition(c.GetSetting(*kIconKeys[i]),
                                               m_imageCombo[i]->count() + 1);
        if (item && *item >= 1)
            m_imageCombo[i]->setCurrentIndex(*item - 1);
    }
    for (int n = 1; n <= 5; ++n)
        showIn(m_msgTxt[n - 1], c.settings().text(S::MsgTxt[n - 1]));

    for (const auto& k : kFunctionKeys)
        showIn(m_txtKeyCode[k.field], c.settings().text(k.key));

    // Miscellaneous.
    selectIn(m_combo_book, c.GetSetting(O::UsedPhoneBook));
    if (m_combo_book->currentIndex() == 2)
        m_cmdLdap->setVisible(true);
    // Sets the button's caption as well as its visibility. cmdLdap_Click tells the CSV import from
    // the LDAP frame by that caption, so it must match the loaded phone book.
    Combo_book_Click();
    selectIn(m_combo_brail, c.GetSetting(O::Brail));
    tickFrom(m_check1Brail, c.GetSetting(O::BrailActiv));
    tickFrom(m_check_Show, c.GetSetting(O::Show));
    tickFrom(m_check_Parktext, c.GetSetting(O::HoldText));
    tickFrom(m_checkStatistik, c.GetSetting(O::Statistik));
    showIn(m_text_pultoServer[0], c.settings().text(O::PultoraServer));
    showIn(m_text_pultoServer[1], c.settings().text(O::PultoraPort));
    tickFrom(m_checkServer, c.GetSetting(O::ServerActiv));
    tickFrom(m_check_Toolbar, c.GetSetting(O::ShowToolbar));
    showIn(m_txt_email, c.settings().text(O::Supportadr));

    for (int i = 0; i < 10; ++i)
        showIn(m_textLdap[i], c.settings().text(*kLdapKeys[i]));

    // Language list.
    const QByteArray used = c.GetSetting(setting::Language::Used);
    const QString cfg = c.paths().File_LangCfg;
    const int total = ValInt(c.lese_ini("Language", "Total", cfg));
    // Entries run from Lang0 to Lang(Total - 1). The cap of 1000 keeps a wrong Total in the file
    // from filling the list endlessly.
    for (int i = 0; i < total && i < 1000; ++i)
        m_combo_language->addItem(ui::screenText(c.lese_ini("Language", "Lang" + QByteArray::number(i), cfg)));
    // A combo box selects its first entry when it is filled from empty. Without this reset, a
    // stored position that cannot be used would show the first language as if it had been chosen.
    m_combo_language->setCurrentIndex(-1);
    selectIn(m_combo_language, used);

    lese_GRP();
}

// Gathers the values first and hands them over in one call at the end; the password goes its own
// way. Needs lese_setup to have run, as m_loadedPsw is what tells an edited password from an
// untouched one.
void frm_setup::speicher_setup()
{
    ConsoleCore& c = m_core;
    // One change of the settings file for the whole save: no other
    // program's save lands between two keys, no reader sees half of them.
    QList<SettingsStore::Value> values;
    // Only queues the value; nothing reaches the settings before SaveSettings.
    const auto save = [&values](const setting::Key& k, const QByteArray& value) {
        values.append({k.section, k.key, value});
    };
    // Passes the text as a QString beside an empty byte value, so it skips the byte conversion,
    // which could lose letters outside Windows-1252.
    const auto saveText = [&values](const setting::Key& k, const QString& text) {
        values.append({k.section, k.key, QByteArray(), text});
    };
    save(S::UsedPort, position(m_combo1));
    saveText(S::ZOVR, m_txt_IP_Drelk->text());
    saveText(S::UsedNumber, m_txt_NR_Drelk->text());
    save(S::UsedVolume, QByteArray::number(m_sliderVolume->value()));
    save(S::MixerDevice, position(m_combo_mixer[0]));
    save(S::SoundDeviceOut, position(m_combo_mixer[1]));
    save(S::SoundDeviceIn, position(m_combo_mixer[2]));
    // Only a password the operator changed is stored, and the credential
    // store's answer is not waited for: the core handles it when it comes.
    if (const QByteArray password = bytes(m_txt_Psw_Drelk); password != m_loadedPsw)
        c.Save_UsedPSW_Later(password);

    for (int i = 0; i < 2; ++i) {
        const char* const section = B::Page(i + 1);
        const QComboBox* count = m_combo_Anzahl[i];
        // Stores the entry's text, not its position, to match keyCountPosition at loading: an
        // entry "50" is saved as 50. With nothing selected the value is empty.
        save(B::Totalcount.in(section),
             count->currentIndex() < 0 ? QByteArray() : stored::trimBlanks(ui::bytesFromScreen(count->currentText())));
        save(B::BLF_Show.in(section), tickOf(m_check_BLF_Show[i]));
        saveText(B::Caption.in(section), stored::trimBlanksText(m_blf_caption[i]->text()));
        save(B::Usedname.in(section), tickOf(m_check_ShowName[i]));
        save(B::Bold.in(section), tickOf(m_checkBlfBold[i]));
    }

    for (int i = 0; i < 3; ++i)
        save(*kColourKeys[i], QByteArray::number(m_colours[i]));
    for (int i = 0; i < 9; ++i) {
        // With nothing selected, -1 + 1 would store 0, a value loading refuses; skipping keeps the
        // old icon setting.
        if (m_imageCombo[i]->currentIndex() >= 0)
            save(*kIconKeys[i], QByteArray::number(m_imageCombo[i]->currentIndex() + 1));
    }
    // Blanks at the ends are cut here, as for the BLF captions; the other text fields are saved as
    // typed.
    for (int n = 1; n <= 5; ++n)
        saveText(S::MsgTxt[n - 1], stored::trimBlanksText(m_msgTxt[n - 1]->text()));

    for (const auto& k : kFunctionKeys)
        saveText(k.key, m_txtKeyCode[k.field]->text());

    // Rows of another phone book must not stay in the result list.
    const QByteArray book = position(m_combo_book);
    // Must come before SaveSettings: the stored value is still the old one here, so a change can
    // be seen. A key not yet stored counts as empty and therefore as a change.
    if (c.settings().value(O::UsedPhoneBook).value_or(QByteArray()) != book && m_parts.clearResultList)
        m_parts.clearResultList();
    save(O::UsedPhoneBook, book);
    save(O::Brail, position(m_combo_brail));
    save(O::BrailActiv, tickOf(m_check1Brail));
    save(O::Show, tickOf(m_check_Show));
    save(O::HoldText, tickOf(m_check_Parktext));
    save(O::Statistik, tickOf(m_checkStatistik));
    saveText(O::PultoraServer, m_text_pultoServer[0]->text());
    saveText(O::PultoraPort, m_text_pultoServer[1]->text());
    save(O::ShowToolbar, tickOf(m_check_Toolbar));
    save(O::ServerActiv, tickOf(m_checkServer));
    saveText(O::Supportadr, m_txt_email->text());

    for (int i = 0; i < 10; ++i)
        saveText(*kLdapKeys[i], m_textLdap[i]->text());

    // Saves the position, not the language's name, so reordering the Lang entries in the language
    // file changes which language a stored setting means.
    save(setting::Language::Used, position(m_combo_language));
    // The single write for all queued values; a save added below this line would be lost.
    c.SaveSettings(values);
}

} // namespace pultora
