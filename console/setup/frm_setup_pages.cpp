// The controls of the six pages, where they sit and which handler each runs.
#include "console/setup/frm_setup.h"

#include "console/setup/SetupWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

namespace pultora {

using setupui::indexed;
using setupui::make;

namespace {

// Starting from the widget's own font and changing only the weight keeps its family and size.
void bold(QWidget* w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

QFrame* separator(QWidget* page, double top)
{
    auto* line = make<QFrame>(page, QString(), {60, top, 6660, 30});
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

// Everything below the first row sits in m_frame2 and is placed relative to it, so showing or
// hiding that frame switches the address, number, password and sound controls together. The label
// indexes follow the order of the texts in load, not the layout: index 7 stands over the password,
// index 6 over the volume slider.
void frm_setup::buildConnectionPage(QWidget* page)
{
    m_lb_anschluss[0] = make<QLabel>(page, indexed("Lb_Anschluss", 0), {240, 300, 3600, 255});
    m_combo1 = make<QComboBox>(page, QStringLiteral("Combo1"), {240, 555, 3000, 330});
    // activated reports only a choice made by the user, so setting the index in code does not run
    // the handler; load therefore calls Combo1_Click itself.
    connect(m_combo1, qOverload<int>(&QComboBox::activated), this, [this] { Combo1_Click(); });
    m_lbl_IPPhone = make<QLabel>(page, QStringLiteral("lbl_IPPhone"), {3960, 300, 2820, 720});
    bold(m_lbl_IPPhone);
    m_lbl_IPPhone->setVisible(false);

    m_frame2 = make<QGroupBox>(page, QStringLiteral("Frame2"), {240, 1230, 6495, 3645});
    m_lb_anschluss[1] = make<QLabel>(m_frame2, indexed("Lb_Anschluss", 1), {120, 300, 2400, 255});
    m_txt_IP_Drelk = make<QLineEdit>(m_frame2, QStringLiteral("txt_IP_Drelk"), {120, 555, 2400, 330});
    m_lb_anschluss[2] = make<QLabel>(m_frame2, indexed("Lb_Anschluss", 2), {2640, 300, 1500, 255});
    m_txt_NR_Drelk = make<QLineEdit>(m_frame2, QStringLiteral("txt_NR_Drelk"), {2640, 555, 1500, 330});
    // The limit also cuts text set by code: a longer number given to setText keeps its first six
    // characters.
    m_txt_NR_Drelk->setMaxLength(6);
    m_lb_anschluss[7] = make<QLabel>(m_frame2, indexed("Lb_Anschluss", 7), {4260, 300, 2100, 255});
    m_txt_Psw_Drelk = make<QLineEdit>(m_frame2, QStringLiteral("txt_Psw_Drelk"), {4260, 555, 2100, 330});
    m_txt_Psw_Drelk->setEchoMode(QLineEdit::Password);
    m_txt_Psw_Drelk->setMaxLength(25);

    m_lb_anschluss[3] = make<QLabel>(m_frame2, indexed("Lb_Anschluss", 3), {120, 1350, 3600, 255});
    // The index ties each of the three lists to its devices in fillLists: 0 gets the mixers, 1 the
    // wave outputs, 2 the wave inputs.
    m_combo_mixer[0] = make<QComboBox>(m_frame2, indexed("combo_mixer", 0), {120, 1605, 3600, 330});
    m_lb_anschluss[6] = make<QLabel>(m_frame2, indexed("Lb_Anschluss", 6), {3960, 1350, 2400, 255});
    m_sliderVolume = make<QSlider>(m_frame2, QStringLiteral("SliderVolume"), {3960, 1605, 2400, 330});
    m_sliderVolume->setOrientation(Qt::Horizontal);
    m_sliderVolume->setRange(0, 100);
    m_sliderVolume->setPageStep(10);
    m_lb_anschluss[4] = make<QLabel>(m_frame2, indexed("Lb_Anschluss", 4), {120, 2190, 6240, 255});
    m_combo_mixer[1] = make<QComboBox>(m_frame2, indexed("combo_mixer", 1), {120, 2445, 6240, 330});
    m_lb_anschluss[5] = make<QLabel>(m_frame2, indexed("Lb_Anschluss", 5), {120, 3000, 6240, 255});
    m_combo_mixer[2] = make<QComboBox>(m_frame2, indexed("combo_mixer", 2), {120, 3255, 6240, 330});
    m_frame2->setVisible(false);
}

void frm_setup::buildBlfPage(QWidget* page)
{
    for (int i = 0; i < 2; ++i) {
        // Each frame is 2340 high at a step of 2460, so the second starts at 2760, 120 below the
        // end of the first at 2640. The factor is a double because a braced Twips rejects a
        // non-constant int as narrowing.
        QGroupBox* f = make<QGroupBox>(page, indexed("FrameBlf", i), {120, 300 + i * 2460.0, 6660, 2340});
        m_frameBlf[i] = f;
        m_lb_Anzahl[i] = make<QLabel>(f, indexed("Lb_Anzahl", i), {120, 300, 1800, 255});
        m_combo_Anzahl[i] = make<QComboBox>(f, indexed("Combo_Anzahl", i), {120, 555, 1800, 330});
        m_lb_BLF_Caption[i] = make<QLabel>(f, indexed("LB_BLF_Caption", i), {2160, 300, 4320, 255});
        m_blf_caption[i] = make<QLineEdit>(f, indexed("BLF_caption", i), {2160, 555, 4320, 330});
        m_check_BLF_Show[i] = make<QCheckBox>(f, indexed("Check_BLF_Show", i), {120, 1020, 6400, 300});
        m_check_ShowName[i] = make<QCheckBox>(f, indexed("Check_ShowName", i), {120, 1380, 6400, 300});
        m_checkBlfBold[i] = make<QCheckBox>(f, indexed("CheckBlfBold", i), {120, 1740, 6400, 300});
    }
}

void frm_setup::buildColourPage(QWidget* page)
{
    m_frame_Color_BLF = make<QGroupBox>(page, QStringLiteral("Frame_Color_BLF"), {120, 240, 3000, 1860});
    for (int i = 0; i < 3; ++i) {
        // Index i is also the index into setColour and m_colours; load captions the buttons with
        // texts 3023 to 3025.
        m_cmd_Color[i] = make<QPushButton>(m_frame_Color_BLF, indexed("CMD_Color", i), {120, 300 + i * 500.0, 2760, 420});
        connect(m_cmd_Color[i], &QPushButton::clicked, this, [this, i] { CMD_Color_Click(i); });
    }
    m_frameMsg = make<QGroupBox>(page, QStringLiteral("FrameMsg"), {120, 2220, 3000, 2520});
    for (int i = 0; i < 5; ++i) {
        m_msgTxt[i] = make<QLineEdit>(m_frameMsg, indexed("MsgTxt", i), {120, 300 + i * 430.0, 2760, 330});
        m_msgTxt[i]->setMaxLength(24);
        m_msgTxt[i]->installEventFilter(this);
    }
    m_frame_color_calls = make<QGroupBox>(page, QStringLiteral("Frame_color_calls"), {3240, 240, 3540, 4500});
    // Screen order: the VIP row stands above the row of any other call.
    const int order[9] = {0, 1, 2, 3, 4, 5, 6, 8, 7};
    for (int row = 0; row < 9; ++row) {
        // The index ties a label and its icon list to their text, while the row only sets their
        // height: row 7 puts index 8 at 300 + 7 * 460 = 3520, and row 8 puts index 7 at 3980. Each
        // index must occur in order exactly once, or its two pointers stay null and load fails on
        // them.
        const int i = order[row];
        const double top = 300 + row * 460.0;
        m_lb_callColor[i] = make<QLabel>(m_frame_color_calls, indexed("LB_callColor", i), {120, top, 2280, 330});
        m_imageCombo[i] = make<QComboBox>(m_frame_color_calls, indexed("ImageCombo", i), {2460, top, 960, 360});
    }
}

void frm_setup::buildKeyPage(QWidget* page)
{
    auto* f = make<QLabel>(page, QStringLiteral("LbF"), {120, 300, 300, 315});
    f->setText(QStringLiteral("F"));
    bold(f);
    int row = 0;
    for (int i = 0; i < 13; ++i) {
        // Fields 7 and 10 are made but not shown, so the arrays stay complete and load can caption
        // all 13 labels. row advances only after a shown pair, which leaves no gap: hidden 7 and
        // shown 8 both get row 7, at 300 + 7 * 420 = 3240.
        const bool shown = i != 7 && i != 10;
        const double top = 300 + row * 420.0;
        m_txtKeyCode[i] = make<QLineEdit>(page, indexed("TxtKeyCode", i), {420, top, 600, 330});
        m_txtKeyCode[i]->setMaxLength(2);
        m_txtKeyCode[i]->installEventFilter(this);
        m_lbKeyCode[i] = make<QLabel>(page, indexed("LbKeyCode", i), {1140, top, 5520, 330});
        m_txtKeyCode[i]->setVisible(shown);
        m_lbKeyCode[i]->setVisible(shown);
        if (shown)
            ++row;
    }
}

void frm_setup::buildMiscPage(QWidget* page)
{
    m_lb_book = make<QLabel>(page, QStringLiteral("Lb_book"), {120, 240, 3000, 255});
    m_combo_book = make<QComboBox>(page, QStringLiteral("Combo_book"), {120, 495, 3000, 330});
    connect(m_combo_book, qOverload<int>(&QComboBox::activated), this, [this] { Combo_book_Click(); });
    // The button's centre, 465 + 195, and the list's, 495 + 165, both lie at 660, which lines the
    // two up although their heights differ.
    m_cmdLdap = make<QPushButton>(page, QStringLiteral("cmdLdap"), {3360, 465, 3000, 390});
    connect(m_cmdLdap, &QPushButton::clicked, this, [this] { cmdLdap_Click(); });

    separator(page, 960);
    m_check_Show = make<QCheckBox>(page, QStringLiteral("Check_Show"), {120, 1050, 6600, 285});
    m_check_Parktext = make<QCheckBox>(page, QStringLiteral("Check_Parktext"), {120, 1350, 6600, 285});
    m_check_Toolbar = make<QCheckBox>(page, QStringLiteral("Check_Toolbar"), {120, 1650, 6600, 285});
    m_checkStatistik = make<QCheckBox>(page, QStringLiteral("CheckStatistik"), {120, 1950, 6600, 285});

    separator(page, 2310);
    m_lb_braile = make<QLabel>(page, QStringLiteral("Lb_braile"), {120, 2400, 3240, 255});
    m_combo_brail = make<QComboBox>(page, QStringLiteral("Combo_brail"), {120, 2655, 1500, 330});
    m_check1Brail = make<QCheckBox>(page, QStringLiteral("Check1Brail"), {1740, 2670, 1620, 300});
    m_lb_sprache = make<QLabel>(page, QStringLiteral("LB_sprache"), {3480, 2400, 3240, 255});
    m_combo_language = make<QComboBox>(page, QStringLiteral("Combo_language"), {3480, 2655, 3000, 330});

    separator(page, 3090);
    m_lbl_pultoServer[0] = make<QLabel>(page, indexed("lbl_pultoServer", 0), {120, 3180, 3000, 255});
    m_text_pultoServer[0] = make<QLineEdit>(page, indexed("Text_pultoServer", 0), {120, 3435, 3000, 330});
    m_lbl_pultoServer[1] = make<QLabel>(page, indexed("lbl_pultoServer", 1), {3240, 3180, 1320, 255});
    m_text_pultoServer[1] = make<QLineEdit>(page, indexed("Text_pultoServer", 1), {3240, 3435, 1320, 330});
    m_checkServer = make<QCheckBox>(page, QStringLiteral("CheckServer"), {4680, 3450, 2040, 300});

    separator(page, 3870);
    m_lbl_email = make<QLabel>(page, QStringLiteral("lbl_email"), {120, 3960, 6600, 255});
    m_txt_email = make<QLineEdit>(page, QStringLiteral("txt_email"), {120, 4215, 6600, 330});

    // The LDAP frame covers the page below the phone-book row while shown
    // (from the first separator down, so no half-covered row shows above it).
    m_frameLdap = make<QFrame>(page, QStringLiteral("FrameLdap"), {60, 960, 6705, 4035});
    // As the last child made directly on the page, the frame is stacked above the rows it covers;
    // a control added to the page after it would lie on top of it.
    m_frameLdap->setFrameShape(QFrame::StyledPanel);
    // Without a filled background the covered rows would show through.
    m_frameLdap->setAutoFillBackground(true);
    QWidget* l = m_frameLdap;
    // Makes a label with its field 255 lower. The two indexes are separate because label 3 is a
    // heading without a field, so from there on they differ by one: label 4 belongs to field 3,
    // label 10 to field 9.
    auto field = [this, l](int label, int text, double left, double top, double width) {
        m_label_ldap[label] = make<QLabel>(l, indexed("label_ldap", label), {left, top, width, 255});
        m_textLdap[text] = make<QLineEdit>(l, indexed("TextLdap", text), {left, top + 255, width, 330});
        m_textLdap[text]->installEventFilter(this);
    };
    field(0, 0, 120, 120, 3000);
    field(1, 1, 3360, 120, 1320);
    field(2, 2, 120, 780, 4380);
    m_cmdLdapStandard = make<QPushButton>(l, QStringLiteral("cmdLdapStandard"), {4620, 1005, 1980, 390});
    connect(m_cmdLdapStandard, &QPushButton::clicked, this, [this] { cmdLdapStandard_Click(); });
    m_label_ldap[3] = make<QLabel>(l, indexed("label_ldap", 3), {120, 1500, 6400, 285});
    bold(m_label_ldap[3]);
    // Columns are 2160 apart and fields 2040 wide, which leaves gaps of 120. The lowest field ends
    // at 3300 + 255 + 330 = 3885, inside the frame's height of 4035.
    const double col[3] = {120, 2280, 4440};
    const double rowTop[3] = {1860, 2580, 3300};
    // Qt's default tab order is the order of creation, so these calls go row by row: Tab moves
    // through fields 3, 9, 6, then 4, 7, then 5, 8.
    field(4, 3, col[0], rowTop[0], 2040);
    field(10, 9, col[1], rowTop[0], 2040);
    field(7, 6, col[2], rowTop[0], 2040);
    field(5, 4, col[0], rowTop[1], 2040);
    field(8, 7, col[1], rowTop[1], 2040);
    field(6, 5, col[0], rowTop[2], 2040);
    field(9, 8, col[1], rowTop[2], 2040);
    m_frameLdap->setVisible(false);
}

void frm_setup::buildGroupPage(QWidget* page)
{
    m_lblVorhanden = make<QLabel>(page, QStringLiteral("lblVorhanden"), {120, 240, 3000, 255});
    bold(m_lblVorhanden);
    m_comboGrp = make<QComboBox>(page, QStringLiteral("comboGrp"), {120, 495, 3000, 330});
    connect(m_comboGrp, qOverload<int>(&QComboBox::activated), this, [this] { comboGrp_Click(); });
    m_bt_neu = make<QPushButton>(page, QStringLiteral("bt_neu"), {3360, 465, 1560, 390});
    // bt_neu_Click only sets the name and empties the member field; the store is not written until
    // bt_ubernehmen_Click runs.
    connect(m_bt_neu, &QPushButton::clicked, this, [this] { bt_neu_Click(); });
    m_bt_del = make<QPushButton>(page, QStringLiteral("bt_del"), {5040, 465, 1560, 390});
    // Deleting goes by the entry chosen in m_comboGrp, saving by the name in m_txtgrp_bez.
    connect(m_bt_del, &QPushButton::clicked, this, [this] { bt_del_Click(); });
    m_lblGruppeWarnung = make<QLabel>(page, QStringLiteral("lblGruppeWarnung"), {120, 1020, 6600, 285});
    bold(m_lblGruppeWarnung);
    // Holds one member per line: bt_ubernehmen_Click stores line i as entry i of the group's
    // section, and wrapping is off so that a long line is not mistaken for two members. An empty
    // line is stored as an empty entry, which comboGrp_Click leaves out when it shows the group
    // again.
    m_txtTln = make<QPlainTextEdit>(page, QStringLiteral("txtTln"), {120, 1380, 3000, 3600});
    m_txtTln->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtTln->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtTln->installEventFilter(this);
    m_txtgrp_bez = make<QLineEdit>(page, QStringLiteral("txtgrp_bez"), {3360, 1380, 1560, 330});
    // Never typed into, this field carries the current group's name between handlers:
    // comboGrp_Click and bt_neu_Click set it, groupName reads it. It must stay hidden, as the save
    // button is placed at the same spot.
    m_txtgrp_bez->setVisible(false);
    m_txtgrp_bez->setEnabled(false);
    m_txtgrp_bez->installEventFilter(this);
    m_bt_ubernehmen = make<QPushButton>(page, QStringLiteral("bt_ubernehmen"), {3360, 1380, 1560, 390});
    connect(m_bt_ubernehmen, &QPushButton::clicked, this, [this] { bt_ubernehmen_Click(); });
}

} // namespace pultora
