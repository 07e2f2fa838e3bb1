#pragma once
// The settings dialog: six pages (connection, BLF windows, colours and
// message texts, function keys, miscellaneous, status groups), a save and a
// close button. It keeps no settings of its own: its load reads every value
// it offers from the settings store (lese_setup), the save button writes
// every value back (speicher_setup). Status groups are written at once by
// their own page. Made anew for every opening.
#include "console/setup/SetupParts.h"

#include <QDialog>
#include <QList>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTabBar;

namespace pultora {

class ConsoleCore;

class frm_setup : public QDialog {
    Q_OBJECT
public:
    // owner: the main window, which the dialog is placed against.
    frm_setup(ConsoleCore& core, SetupParts parts, QWidget* owner = nullptr);
    ~frm_setup() override;

    // The store (run by the load and by the save button).
    void lese_setup();
    void speicher_setup();

    // The buttons: 0 save and close, 1 close.
    void Command_setup_Click(int index);
    void Tab1_Click();
    bool saved() const { return m_saved; }

    // Field rules.
    void Combo1_Click();
    void Combo_book_Click();
    void cmdLdap_Click();
    void cmdLdapStandard_Click();
    void CMD_Color_Click(int index);
    void txt_IP_Drelk_LostFocus();
    void TxtKeyCode_LostFocus(int index);

    // Status groups.
    void lese_GRP();
    void comboGrp_Click();
    void bt_neu_Click();
    void bt_ubernehmen_Click();
    void bt_del_Click();

    // A colour button's colour (red + 256 x green + 65536 x blue).
    qint64 colour(int index) const { return m_colours[index]; }
    void setColour(int index, qint64 colour);
    int helpContext() const { return m_helpContext; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildConnectionPage(QWidget* page);
    void buildBlfPage(QWidget* page);
    void buildColourPage(QWidget* page);
    void buildKeyPage(QWidget* page);
    void buildMiscPage(QWidget* page);
    void buildGroupPage(QWidget* page);
    void load();
    void fillLists();
    QString text(int number) const;
    void beep();
    bool keyAllowed(QObject* field, int keyAscii) const;
    // False, after a message naming the first message-text field with a
    // letter Windows-1252 has not and with that field shown and focused.
    bool messageTextsSendable();
    QByteArray groupName() const;

    ConsoleCore& m_core;
    SetupParts m_parts;
    QWidget* m_owner;
    bool m_saved = false;
    int m_helpContext = 0;
    std::array<qint64, 3> m_colours{};
    QByteArray m_loadedPsw;   // as the field showed it after the load

    QTabBar* m_tab1 = nullptr;
    std::array<QGroupBox*, 6> m_frame_setup{};
    std::array<QPushButton*, 2> m_command_setup{};
    // Connection page.
    std::array<QLabel*, 8> m_lb_anschluss{};
    QComboBox* m_combo1 = nullptr;
    QLabel* m_lbl_IPPhone = nullptr;
    QGroupBox* m_frame2 = nullptr;
    QLineEdit* m_txt_IP_Drelk = nullptr;
    QLineEdit* m_txt_NR_Drelk = nullptr;
    QLineEdit* m_txt_Psw_Drelk = nullptr;
    std::array<QComboBox*, 3> m_combo_mixer{};
    QSlider* m_sliderVolume = nullptr;
    // BLF page.
    std::array<QGroupBox*, 2> m_frameBlf{};
    std::array<QLabel*, 2> m_lb_Anzahl{}, m_lb_BLF_Caption{};
    std::array<QComboBox*, 2> m_combo_Anzahl{};
    std::array<QLineEdit*, 2> m_blf_caption{};
    std::array<QCheckBox*, 2> m_check_BLF_Show{}, m_check_ShowName{}, m_checkBlfBold{};
    // Colour page.
    QGroupBox* m_frame_Color_BLF = nullptr;
    QGroupBox* m_frameMsg = nullptr;
    QGroupBox* m_frame_color_calls = nullptr;
    std::array<QPushButton*, 3> m_cmd_Color{};
    std::array<QLineEdit*, 5> m_msgTxt{};
    std::array<QLabel*, 9> m_lb_callColor{};
    std::array<QComboBox*, 9> m_imageCombo{};
    // Function-key page.
    std::array<QLineEdit*, 13> m_txtKeyCode{};
    std::array<QLabel*, 13> m_lbKeyCode{};
    // Miscellaneous page.
    QLabel* m_lb_book = nullptr;
    QComboBox* m_combo_book = nullptr;
    QPushButton* m_cmdLdap = nullptr;
    QCheckBox* m_check_Show = nullptr;
    QCheckBox* m_check_Parktext = nullptr;
    QCheckBox* m_check_Toolbar = nullptr;
    QCheckBox* m_checkStatistik = nullptr;
    QLabel* m_lb_braile = nullptr;
    QComboBox* m_combo_brail = nullptr;
    QCheckBox* m_check1Brail = nullptr;
    QLabel* m_lb_sprache = nullptr;
    QComboBox* m_combo_language = nullptr;
    std::array<QLabel*, 2> m_lbl_pultoServer{};
    std::array<QLineEdit*, 2> m_text_pultoServer{};
    QCheckBox* m_checkServer = nullptr;
    QLabel* m_lbl_email = nullptr;
    QLineEdit* m_txt_email = nullptr;
    QFrame* m_frameLdap = nullptr;
    std::array<QLineEdit*, 10> m_textLdap{};
    std::array<QLabel*, 11> m_label_ldap{};
    QPushButton* m_cmdLdapStandard = nullptr;
    // Status-group page.
    QLabel* m_lblVorhanden = nullptr;
    QComboBox* m_comboGrp = nullptr;
    QPushButton* m_bt_neu = nullptr;
    QPushButton* m_bt_del = nullptr;
    QLabel* m_lblGruppeWarnung = nullptr;
    QPlainTextEdit* m_txtTln = nullptr;
    QLineEdit* m_txtgrp_bez = nullptr;
    QPushButton* m_bt_ubernehmen = nullptr;
};

} // namespace pultora
