#pragma once
// The telephone system's feature codes, one text per key of settings section
// Lm_Code. Keys 01..39, 53..55 hold dial codes (digits, "*", "#"); keys 40..52
// hold attendant sub-ids as decimal text 0..255. Empty = no code known.
// The two keys 54 are written to the settings store only, never kept here.
#include "platform/settings/SettingsKeys.h"

#include <QByteArray>
#include <array>

namespace pultora {

class LinkServices;

enum FeatureKey : int {
    K01_FEAT_RETURN, K02_FEAT_CFU_ON, K03_FEAT_CFU_OFF, K04_FEAT_CONF_ON, K05_FEAT_CONF_OFF,
    K06_FEAT_NS_ON, K07_FEAT_NS_OFF, K08_FEAT_DTMF_ON, K09_FEAT_PARKING_ON, K10_FEAT_PARKING_OFF,
    K11_FEAT_CALL_PICKUP_AUN, K12_FEAT_CALL_PICKUP, K13_FEAT_CALLBACK_SET, K14_FEAT_CALLBACK_GET,
    K15_FEAT_PKZ, K16_FEAT_OPEN_DOOR, K17_FEAT_CALL_INTR, K18_FEAT_CODELOCK_ON,
    K19_FEAT_CODELOCK_OFF, K20_FEAT_CODELOCK_GENERAL_ON, K21_FEAT_INFO_SEND, K22_FEAT_INFO_READ,
    K23_FEAT_VOICE_CALL, K24_FEAT_ADMINISTRATION, K25_FEAT_SAMGRP_ON, K26_FEAT_SAMGRP_OFF,
    K27_FEAT_CLIR_ON, K28_FEAT_CLIR_OFF, K29_FEAT_SCW_ON, K30_FEAT_SCW_OFF,
    K31_FEAT_SILENT_CALL_ON, K32_FEAT_SILENT_CALL_OFF, K33_FEAT_MUSAP, K34_FEAT_COMMON_HOLD_OFF,
    K35_FEAT_LINE_REL, K36_FEAT__PSE_SEARCH, K37_FEAT_FEAT_PSE_ACK, K38_FEAT_MUTE_ON,
    K39_FEAT_MUTE_OFF, K40_FEAT_CALL_ANSWER, K41_FEAT_FEAT_DISC, K42_FEAT_CONSULTATION,
    K43_FEAT_TOGGLE, K44_FEAT_CFEAT_HOLD_ON, K45_FEAT_XCONT_ACTIVE, K46_FEAT_XCONT_DEACTIVE,
    K47_FEAT_XCONT_UPDATE_REQ, K48_FEAT_XCONT_CHARGE_REQ, K49_FEAT_XCONT_GIVE_LINE,
    K50_FEAT_XCONT_RECVD_INFO_READ, K51_FEAT_XCONT_TRANSFER, K52_FEAT_FEAT_XCONT_RETURN,
    K53_FEAT_ASSOCIATED_SERVICES, K54_glb_FEAT_Aul_ON, K54_glb_FEAT_Aul_OFF,
    K55_glb_FEAT_DND_ON, K55_glb_FEAT_DND_OFF,
    FeatureKeyCount
};

// Where the feature-list message 7E/0F carries a key, and how it is decoded.
struct FeatureKeyInfo {
    const char* name; // the settings key, exactly as stored
    int block;        // block number of the feature list
    int slot;         // 1..10
    bool numeric;     // true: the slot's first byte as decimal text; false: BCD2_to_Text
    bool kept;        // false for the two keys 54 (settings store only)
};

class FeatureCodes {
public:
    static constexpr const char* Section = setting::Lm_Code;
    static const FeatureKeyInfo& info(FeatureKey key);

    const QByteArray& operator[](FeatureKey key) const { return m_codes[size_t(key)]; }
    QByteArray& operator[](FeatureKey key) { return m_codes[size_t(key)]; }

    // Reloads every kept entry from section Lm_Code; an absent key empties its entry.
    void Load_Lm_Codes(const LinkServices& services);

private:
    std::array<QByteArray, FeatureKeyCount> m_codes;
};

} // namespace pultora
