#include "console/protocol/FeatureMessages.h"
#include "tests/console/protocol/LinkFakes.h"

#include <gtest/gtest.h>

namespace pultora {
namespace {

using test::bytes;
using List = QList<QByteArray>;

struct Features : ::testing::Test {
    test::LinkFixture f;
    FeatureMessages& m = f.comm.features;
    FeatureCodes& codes = f.comm.FeatureCodes;

    // A feature list: block number, then ten slots given as spaced hex.
    static QByteArray featureList(int block, const char* slotBytes)
    {
        return bytes("BD 7E 0F 16") + char(block) + char(0) + bytes(slotBytes);
    }
    QByteArray stored(const char* key) const { return f.services.setting("Lm_Code", key); }
};

TEST_F(Features, BlockZeroFillsKeysOneToTen)
{
    m.Make_Feature_list(featureList(0, "B1 2F 21 FF 22 FF 41 FF 42 FF 26 FF FF FF 18 FF 29 FF 10 FF"));
    EXPECT_EQ(codes[K01_FEAT_RETURN], "*12");
    EXPECT_EQ(codes[K02_FEAT_CFU_ON], "21");
    EXPECT_EQ(codes[K06_FEAT_NS_ON], "26");
    EXPECT_EQ(codes[K07_FEAT_NS_OFF], "");
    EXPECT_EQ(codes[K10_FEAT_PARKING_OFF], "10");
    EXPECT_TRUE(f.services.hasSetting("Lm_Code", "07_FEAT_NS_OFF"));
    EXPECT_EQ(stored("07_FEAT_NS_OFF"), "");
    EXPECT_EQ(stored("01_FEAT_RETURN"), "*12");
    EXPECT_TRUE(f.services.errors.empty());
}

TEST_F(Features, BlockTwoSlotOneIsTheInfoCode)
{
    m.Make_Feature_list(featureList(2, "B1 2F FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"));
    EXPECT_EQ(codes[K21_FEAT_INFO_SEND], "*12");
}

TEST_F(Features, BlockFourHoldsSubIdsAsNumbers)
{
    m.Make_Feature_list(featureList(4, "0B 00 02 00 03 00 04 00 FF FF 06 00 07 00 08 00 09 00 32 99"));
    EXPECT_EQ(codes[K41_FEAT_FEAT_DISC], "11");
    EXPECT_EQ(codes[K45_FEAT_XCONT_ACTIVE], "255");
    EXPECT_EQ(codes[K50_FEAT_XCONT_RECVD_INFO_READ], "50");
    EXPECT_EQ(stored("49_FEAT_XCONT_GIVE_LINE"), "9");
}

TEST_F(Features, BlockThreeEndsWithTheAnswerSubId)
{
    m.Make_Feature_list(featureList(3, "31 FF 32 FF 33 FF 34 FF 35 FF 36 FF 37 FF 38 FF 39 FF 05 00"));
    EXPECT_EQ(codes[K36_FEAT__PSE_SEARCH], "36");
    EXPECT_EQ(codes[K40_FEAT_CALL_ANSWER], "5");
    EXPECT_EQ(stored("36_FEAT__PSE_SEARCH"), "36");
}

TEST_F(Features, BlockFiveStoresFourKeysAndKeepsTwo)
{
    m.Make_Feature_list(featureList(5, "0B 00 0C 00 99 99 99 99 71 FF 72 FF 99 99 99 99 99 99 99 99"));
    EXPECT_EQ(codes[K51_FEAT_XCONT_TRANSFER], "11");
    EXPECT_EQ(codes[K52_FEAT_FEAT_XCONT_RETURN], "12");
    EXPECT_EQ(codes[K54_glb_FEAT_Aul_ON], "");
    EXPECT_EQ(stored("54_glb_FEAT_Aul_ON"), "71");
    EXPECT_EQ(stored("54_glb_FEAT_Aul_OFF"), "72");
    EXPECT_EQ(f.services.settings.size(), 4);
}

TEST_F(Features, BlocksSixAndEight)
{
    m.Make_Feature_list(featureList(6, "81 FF 82 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"));
    m.Make_Feature_list(featureList(8, "88 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"));
    EXPECT_EQ(codes[K55_glb_FEAT_DND_ON], "81");
    EXPECT_EQ(codes[K55_glb_FEAT_DND_OFF], "82");
    EXPECT_EQ(codes[K53_FEAT_ASSOCIATED_SERVICES], "88");
    EXPECT_EQ(stored("53_ FEAT_ASSOCIATED_SERVICES"), "88");
}

TEST_F(Features, BlocksSevenAndNineChangeNothing)
{
    m.Make_Feature_list(featureList(7, "11 FF 11 FF 11 FF 11 FF 11 FF 11 FF 11 FF 11 FF 11 FF 11 FF"));
    m.Make_Feature_list(featureList(9, "11 FF 11 FF 11 FF 11 FF 11 FF 11 FF 11 FF 11 FF 11 FF 11 FF"));
    EXPECT_TRUE(f.services.settings.isEmpty());
    EXPECT_TRUE(f.services.errors.empty());
}

TEST_F(Features, ShortListKeepsDecodedSlotsButStoresNothing)
{
    const QByteArray msg = featureList(0, "21 FF 22 FF 23");
    m.Make_Feature_list(msg);
    EXPECT_EQ(codes[K01_FEAT_RETURN], "21");
    EXPECT_EQ(codes[K02_FEAT_CFU_ON], "22");
    EXPECT_EQ(codes[K03_FEAT_CFU_OFF], "");
    EXPECT_TRUE(f.services.settings.isEmpty());
    ASSERT_EQ(f.services.errors.size(), 1u);
    EXPECT_EQ(f.services.errors[0].text, "5: Invalid procedure call or argument");
    EXPECT_EQ(f.services.errors[0].source, "Make_Feature_list");
    EXPECT_EQ(f.services.errors[0].detail, "BD:7E:F:16:0:0:21:FF:22:FF:23:");
}

TEST_F(Features, LoadReplacesEveryEntryWithTheStore)
{
    codes[K51_FEAT_XCONT_TRANSFER] = "11";
    f.services.put("Lm_Code", "53_ FEAT_ASSOCIATED_SERVICES", "88");
    f.services.put("Lm_Code", "54_glb_FEAT_Aul_ON", "71");
    codes.Load_Lm_Codes(f.services);
    EXPECT_EQ(codes[K51_FEAT_XCONT_TRANSFER], "");
    EXPECT_EQ(codes[K53_FEAT_ASSOCIATED_SERVICES], "88");
    EXPECT_EQ(codes[K54_glb_FEAT_Aul_ON], "");
}

TEST_F(Features, FeatureDataSetsOwnPortAndIndicators)
{
    f.services.portFile["Portlist\\300"] = QByteArray("4711\x7f" "Reception");
    m.Make_Feature_Data(bytes("BD 7E 0D 16 01 2C 00 00 00 00 81 00") + "HALVEX V2.3 xx");
    EXPECT_EQ(f.comm.state.OwnPortIndex, 300);
    EXPECT_EQ(f.comm.state.OwnNumber, "4711");
    EXPECT_EQ(f.services.setting("Setup", "AttendantPort"), "300");
    EXPECT_EQ(f.comm.state.SystemText, "HALVEX V2.3 x");
    EXPECT_EQ(f.view.pics, (std::array<int, 10>{-1, -1, -1, -1, -1, 1, -1, -1, 1, -1}));
    EXPECT_EQ(f.services.setting("Setup", "UseTon"), "1");
    EXPECT_FALSE(f.services.hasSetting("Setup", "Secret"));
}

TEST_F(Features, FeatureDataMapsEveryBit)
{
    m.Make_Feature_Data(bytes("BD 7E 0D 0A 00 05 00 00 02 00 7E 81"));
    // b11 0x7E: forwarding (2), number suppression (3), silent call (9); b12 0x81:
    // charge (4); 0x40, 0x10 and b12 0x01 show nothing; b9 2: callback (0).
    EXPECT_EQ(f.view.pics, (std::array<int, 10>{1, -1, 1, 1, 1, -1, -1, -1, -1, 1}));
    m.Make_Feature_Data(bytes("BD 7E 0D 0A 00 05 00 00 00 00 FF 80"));
    EXPECT_EQ(f.view.pics, (std::array<int, 10>{1, -1, 1, 1, 1, 1, -1, -1, 1, 1}));
    EXPECT_EQ(f.services.setting("Setup", "Secret"), "1");
    EXPECT_EQ(f.services.setting("Setup", "UseRinger"), "1");
    EXPECT_TRUE(f.comm.state.OwnNumber.isEmpty());
}

TEST_F(Features, FeatureDataErrorsKeepWhatWasSet)
{
    m.Make_Feature_Data(bytes("BD 7E 0D 0A 00 07 00 00"));
    EXPECT_EQ(f.comm.state.OwnPortIndex, 7);
    ASSERT_EQ(f.services.errors.size(), 1u);
    EXPECT_EQ(f.services.errors[0].source, "Make_Feature_Data");
    m.Make_Feature_Data(bytes("BD 7E 0D 0A 80 00 00 00 00 00 00 00"));
    ASSERT_EQ(f.services.errors.size(), 2u);
    EXPECT_EQ(f.services.errors[1].text, "6: Overflow");
    EXPECT_EQ(f.services.errors[1].detail, "BD:7E:D:A:80:0:0:0:0:0:0:0:");
    EXPECT_EQ(f.comm.state.OwnPortIndex, 7);
}

TEST_F(Features, IndicatorMessages)
{
    m.Make_Lm_07(bytes("BD 7E 07 01 00 00 01"));
    m.Make_Lm_17(bytes("BD 7E 11 02 00 00 03 00"));
    m.Make_Lm_20(bytes("BD 7E 14 01 00 00 01"));
    m.Make_Lm_22(bytes("BD 7E 16 03 00 00 03"));
    EXPECT_EQ(f.view.pics, (std::array<int, 10>{1, 1, -1, -1, 1, -1, -1, 1, -1, -1}));
    m.Make_Lm_07(bytes("BD 7E 07 01 00 00 00"));
    m.Make_Lm_17(bytes("BD 7E 11 02 00 00 00"));
    m.Make_Lm_20(bytes("BD 7E 14 01 00 00 00"));
    m.Make_Lm_22(bytes("BD 7E 16 03 00 00 02"));
    EXPECT_EQ(f.view.pics, (std::array<int, 10>{0, 0, -1, -1, 0, -1, -1, 0, -1, -1}));
}

TEST_F(Features, ShortIndicatorMessagesChangeNothing)
{
    m.Make_Lm_07(bytes("BD 7E 07"));
    m.Make_Lm_20(bytes("BD 7E"));
    m.Make_Lm_22(QByteArray());
    m.Make_Lm_Feature(bytes("BD 7E 17 01"));
    m.Make_GroupList(bytes("BD 7E 10"));
    EXPECT_EQ(f.view.pics, (std::array<int, 10>{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_TRUE(f.services.errors.empty());
    // The received-info message leaves its error to the dispatch.
    EXPECT_THROW(m.Make_Lm_17(bytes("BD 7E 11")), LinkError);
}

TEST_F(Features, FeatureChangeMessage)
{
    struct Case { int b9; int pic; int shown; const char* key; const char* value; };
    const Case cases[] = {
        {1, 2, 1, nullptr, nullptr}, {2, 2, 0, nullptr, nullptr}, {5, 5, 1, nullptr, nullptr},
        {6, 5, 0, nullptr, nullptr}, {26, 3, 1, "Secret", "1"}, {27, 3, 0, "Secret", "0"},
        {28, 8, 1, "UseTon", "1"}, {29, 8, 0, "UseTon", "0"}, {30, 9, 1, "UseRinger", "1"},
        {31, 9, 0, "UseRinger", "0"},
    };
    for (const Case& c : cases) {
        test::LinkFixture g;
        g.comm.features.Make_Lm_Feature(bytes("BD 7E 17 05 00 00 00 00") + char(c.b9));
        EXPECT_EQ(g.view.pics.at(size_t(c.pic)), c.shown) << c.b9;
        if (c.key) {
            EXPECT_EQ(g.services.setting("Setup", c.key), c.value) << c.b9;
        }
    }
    m.Make_Lm_Feature(bytes("BD 7E 17 05 00 00 00 00 03"));
    EXPECT_EQ(f.view.pics, (std::array<int, 10>{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_TRUE(f.services.settings.isEmpty());
}

TEST_F(Features, RememberedStatesAreSentOncePerRun)
{
    codes[K30_FEAT_SCW_OFF] = "30";
    codes[K32_FEAT_SILENT_CALL_OFF] = "32";
    codes[K28_FEAT_CLIR_OFF] = "28";
    codes[K07_FEAT_NS_OFF] = "07";
    m.Sende_LM_Status();
    m.Sende_LM_Status();
    EXPECT_EQ(f.take(), (List{"45 43 4A", "45 43 42", "45 42 48", "45 4A 47"}));
}

TEST_F(Features, RememberedStatesOnAndMissingCodes)
{
    f.services.put("Setup", "UseTon", "1");
    f.services.put("Setup", "UseRinger", "1");
    f.services.put("Setup", "Secret", "1");
    f.services.put("Setup", "NightOff", "0");
    codes[K29_FEAT_SCW_ON] = "29";
    codes[K27_FEAT_CLIR_ON] = "27";
    codes[K07_FEAT_NS_OFF] = "07";
    m.Sende_LM_Status();
    EXPECT_EQ(f.take(), (List{"45 42 49", "beep", "45 42 47"}));
}

} // namespace
} // namespace pultora
