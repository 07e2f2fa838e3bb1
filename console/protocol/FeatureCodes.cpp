/*
 * Keeps a fixed table that describes each feature key and fills the code table from the settings
 * with its help. Both tables are indexed by the FeatureKey value, so the rows must stand in the
 * order of that enumeration; a row moved alone would give a key the name and code of another. The
 * codes are stored as plain text here, and the commands that use them decide whether an entry is a
 * usable number.
 */
#include "console/protocol/FeatureCodes.h"

#include "console/protocol/LinkServices.h"

namespace pultora {

namespace {

// Keys 01..52 fill blocks 0..5 ten slots at a time; the rest sit where the system puts them.
constexpr FeatureKeyInfo kInfo[FeatureKeyCount] = {
    {"01_FEAT_RETURN", 0, 1, false, true},
    {"02_FEAT_CFU_ON", 0, 2, false, true},
    {"03_FEAT_CFU_OFF", 0, 3, false, true},
    {"04_FEAT_CONF_ON", 0, 4, false, true},
    {"05_FEAT_CONF_OFF", 0, 5, false, true},
    {"06_FEAT_NS_ON", 0, 6, false, true},
    {"07_FEAT_NS_OFF", 0, 7, false, true},
    {"08_FEAT_DTMF_ON", 0, 8, false, true},
    {"09_FEAT_PARKING_ON", 0, 9, false, true},
    {"10_FEAT_PARKING_OFF", 0, 10, false, true},
    {"11_FEAT_CALL_PICKUP_AUN", 1, 1, false, true},
    {"12_FEAT_CALL_PICKUP", 1, 2, false, true},
    {"13_FEAT_CALLBACK_SET", 1, 3, false, true},
    {"14_FEAT_CALLBACK_GET", 1, 4, false, true},
    {"15_FEAT_PKZ", 1, 5, false, true},
    {"16_FEAT_OPEN_DOOR", 1, 6, false, true},
    {"17_FEAT_CALL_INTR", 1, 7, false, true},
    {"18_FEAT_CODELOCK_ON", 1, 8, false, true},
    {"19_FEAT_CODELOCK_OFF", 1, 9, false, true},
    {"20_FEAT_CODELOCK_GENERAL_ON", 1, 10, false, true},
    {"21_FEAT_INFO_SEND", 2, 1, false, true},
    {"22_FEAT_INFO_READ", 2, 2, false, true},
    {"23_FEAT_VOICE_CALL", 2, 3, false, true},
    {"24_FEAT_ADMINISTRATION", 2, 4, false, true},
    {"25_FEAT_SAMGRP_ON", 2, 5, false, true},
    {"26_FEAT_SAMGRP_OFF", 2, 6, false, true},
    {"27_FEAT_CLIR_ON", 2, 7, false, true},
    {"28_FEAT_CLIR_OFF", 2, 8, false, true},
    {"29_FEAT_SCW_ON", 2, 9, false, true},
    {"30_FEAT_SCW_OFF", 2, 10, false, true},
    {"31_FEAT_SILENT_CALL_ON", 3, 1, false, true},
    {"32_FEAT_SILENT_CALL_OFF", 3, 2, false, true},
    {"33_FEAT_MUSAP", 3, 3, false, true},
    {"34_FEAT_COMMON_HOLD_OFF", 3, 4, false, true},
    {"35_FEAT_LINE_REL", 3, 5, false, true},
    {"36_FEAT__PSE_SEARCH", 3, 6, false, true},
    {"37_FEAT_FEAT_PSE_ACK", 3, 7, false, true},
    {"38_FEAT_MUTE_ON", 3, 8, false, true},
    {"39_FEAT_MUTE_OFF", 3, 9, false, true},
    {"40_FEAT_CALL_ANSWER", 3, 10, true, true},
    {"41_FEAT_FEAT_DISC", 4, 1, true, true},
    {"42_FEAT_CONSULTATION", 4, 2, true, true},
    {"43_FEAT_TOGGLE", 4, 3, true, true},
    {"44_FEAT_CFEAT_HOLD_ON", 4, 4, true, true},
    {"45_FEAT_XCONT_ACTIVE", 4, 5, true, true},
    {"46_FEAT_XCONT_DEACTIVE", 4, 6, true, true},
    {"47_FEAT_XCONT_UPDATE_REQ", 4, 7, true, true},
    {"48_FEAT_XCONT_CHARGE_REQ", 4, 8, true, true},
    {"49_FEAT_XCONT_GIVE_LINE", 4, 9, true, true},
    {"50_FEAT_XCONT_RECVD_INFO_READ", 4, 10, true, true},
    {"51_FEAT_XCONT_TRANSFER", 5, 1, true, true},
    {"52_FEAT_FEAT_XCONT_RETURN", 5, 2, true, true},
    {"53_ FEAT_ASSOCIATED_SERVICES", 8, 1, false, true},
    {"54_glb_FEAT_Aul_ON", 5, 5, false, false},
    {"54_glb_FEAT_Aul_OFF", 5, 6, false, false},
    {"55_glb_FEAT_DND_ON", 6, 1, false, true},
    {"55_glb_FEAT_DND_OFF", 6, 2, false, true},
};

} // namespace

// The index is not the number in the name: "01_FEAT_RETURN" stands at 0, and because 54 and 55
// occur twice, "55_glb_FEAT_DND_OFF" stands at 56.
const FeatureKeyInfo& FeatureCodes::info(FeatureKey key)
{
    // There is no range check, so the key must be a real table row. The returned reference stays
    // valid for the whole run because the table is constant.
    return kInfo[size_t(key)];
}

void FeatureCodes::Load_Lm_Codes(const LinkServices& services)
{
    // Loading again overwrites every kept entry, including defaults that the attendant commands
    // have written into the table since.
    for (int k = 0; k < FeatureKeyCount; ++k) {
        const FeatureKeyInfo& i = kInfo[k];
        // The name is also the settings key, so its spelling matters to the character: without the
        // blank in "53_ FEAT_ASSOCIATED_SERVICES" another entry would be read. A row that is not
        // kept is skipped, and its code stays as it was.
        if (i.kept)
            m_codes[size_t(k)] = services.GetSetting(Section, i.name);
    }
}

} // namespace pultora
