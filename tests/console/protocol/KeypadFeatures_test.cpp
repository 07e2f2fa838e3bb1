#include "console/protocol/KeypadFeatures.h"
#include "console/protocol/TextRefusals.h"
#include "tests/console/protocol/LinkFakes.h"

#include <gtest/gtest.h>

namespace pultora {
namespace {

using List = QList<QByteArray>;

struct Keypad : ::testing::Test {
    test::LinkFixture f;
    KeypadFeatures& k = f.comm.keypad;
    FeatureCodes& codes = f.comm.FeatureCodes;
    void extension(int index, const QByteArray& number) { f.comm.state.PortTable.at(index).Nummer = number; }
};

TEST_F(Keypad, ForwardingOfTheConsoleToTheStoredDestination)
{
    codes[K02_FEAT_CFU_ON] = "21";
    f.services.put("Setup", "Forward", "123");
    k.Sende_Umleitung();
    EXPECT_EQ(f.take(), (List{"40 12", "40 52", "45 42 41", "40 41", "45 41 42 43", "40 11", "40 51"}));
    EXPECT_EQ(f.view.pointer, (QList<bool>{true, false}));
}

TEST_F(Keypad, ForwardingOfTheConsoleAsksBesideTheToolbarAndStoresTheAnswer)
{
    codes[K02_FEAT_CFU_ON] = "21";
    f.view.toolbar = TwipsRect{6000, 3000, 1500, 901};
    f.services.inputAnswers = {"55"};
    k.Sende_Umleitung();
    EXPECT_EQ(f.take().mid(0, 2), (List{"input T1022", "40 12"}));
    const InputRequest& r = f.services.inputs.at(0);
    EXPECT_EQ(r.title, "T2032");
    EXPECT_EQ(r.top, 3450);
    EXPECT_EQ(r.left, 4500);
    EXPECT_EQ(f.services.setting("Setup", "Forward"), "55");
    EXPECT_EQ(f.view.menuCaptions.value("umltgziel"), "55");
}

TEST_F(Keypad, ForwardingOfTheConsoleWithAnEmptyAnswerSendsNothing)
{
    codes[K02_FEAT_CFU_ON] = "21";
    k.Sende_Umleitung();
    EXPECT_EQ(f.take(), (List{"input T1022"}));
    EXPECT_FALSE(f.services.hasSetting("Setup", "Forward"));
    codes[K02_FEAT_CFU_ON] = "";
    k.Sende_Umleitung();
    EXPECT_EQ(f.take(), (List{"beep"}));
}

TEST_F(Keypad, ForwardingOnForAnExtensionOfThisSystem)
{
    codes[K53_FEAT_ASSOCIATED_SERVICES] = "88";
    codes[K02_FEAT_CFU_ON] = "21";
    extension(40, "4711");
    f.services.inputAnswers = {"200"};
    k.Umleitung_Tln("4711", 1);
    EXPECT_EQ(f.take(), (List{"input T1022", "40 12", "45 48 48", "45 44 47 41 41",
                              "45 42 41 41", "45 42 4A 4A", "40 11"}));
    EXPECT_EQ(f.services.inputs.at(0).title, "Pultora 2.0");
    // The destination is dialled: a letter Windows-1252 has not is refused
    // while the question is open, as for the console's own forwarding target.
    EXPECT_EQ(f.services.refusals, (std::vector<QByteArray>{TargetNotStored("Pultora 2.0", "forwarding target")}));
}

TEST_F(Keypad, ForwardingOffForAnExtensionOfThisSystem)
{
    codes[K53_FEAT_ASSOCIATED_SERVICES] = "88";
    codes[K03_FEAT_CFU_OFF] = "22";
    extension(0, "4711");
    k.Umleitung_Tln("4711", 0);
    EXPECT_EQ(f.take(), (List{"40 12", "45 48 48", "45 44 47 41 41", "45 42 42"}));
}

TEST_F(Keypad, ExtensionsOfOtherConsolesGoToTheConsoleServer)
{
    codes[K53_FEAT_ASSOCIATED_SERVICES] = "88";
    f.services.inputAnswers = {"200"};
    k.Umleitung_Tln("4711", 1);
    k.Umleitung_Tln("4711", 0);
    k.DND_Aus_Tln("4711");
    k.Umleitung_Tln("123456789", 1); // no answer: nothing
    k.Umleitung_Tln("4711", 2);
    EXPECT_EQ(f.take(), (List{"input T1022", "server UE;4711    200", "server UA;4711",
                              "server DA;4711", "input T1022"}));
}

TEST_F(Keypad, ANumberLongerThanTheServerLineFieldIsRefusedNotCut)
{
    // The destination follows the 8-character number field directly: a ninth
    // digit would become the destination's first at the other consoles.
    codes[K53_FEAT_ASSOCIATED_SERVICES] = "88";
    f.services.inputAnswers = {"7", "7"};
    k.Umleitung_Tln("123456789", 1);
    EXPECT_EQ(f.take(), (List{"input T1022", "beep"}));
    ASSERT_EQ(f.services.errors.size(), 1u);
    EXPECT_EQ(f.services.errors[0].source, "Err_send_BLFInfo");
    k.Umleitung_Tln("12345678", 1);
    EXPECT_EQ(f.take(), (List{"input T1022", "server UE;123456787"}));
}

TEST_F(Keypad, MissingCodeOrNumberBeeps)
{
    k.Umleitung_Tln("4711", 0);
    k.DND_Aus_Tln("4711");
    k.Umleitung_Tln_Direkt("4711", 0, "");
    k.DND_Aus_Tln_Direkt("4711");
    codes[K53_FEAT_ASSOCIATED_SERVICES] = "88";
    k.Umleitung_Tln("", 0);
    k.DND_Aus_Tln("");
    EXPECT_EQ(f.take(), (List(6, "beep")));
}

TEST_F(Keypad, ServerRequestsActOnlyForExtensionsOfThisPortTable)
{
    codes[K53_FEAT_ASSOCIATED_SERVICES] = "88";
    codes[K02_FEAT_CFU_ON] = "21";
    codes[K03_FEAT_CFU_OFF] = "22";
    codes[K55_glb_FEAT_DND_OFF] = "99";
    k.Umleitung_Tln_Direkt("4711", 1, "0815");
    k.DND_Aus_Tln_Direkt("4711");
    EXPECT_TRUE(f.take().isEmpty());
    extension(7, "4711");
    k.Umleitung_Tln_Direkt("4711", 1, "0815");
    EXPECT_EQ(f.take(), (List{"40 12", "45 48 48", "45 44 47 41 41", "45 42 41 41",
                              "45 4A 48 41 45", "40 11"}));
    k.Umleitung_Tln_Direkt("4711", 0, "");
    EXPECT_EQ(f.take(), (List{"40 12", "45 48 48", "45 44 47 41 41", "45 42 42"}));
    k.Umleitung_Tln_Direkt("4711", 1, ""); // the service key alone
    EXPECT_EQ(f.take(), (List{"40 12"}));
    k.DND_Aus_Tln_Direkt("4711");
    EXPECT_EQ(f.take(), (List{"40 12", "45 48 48", "45 44 47 41 41", "45 49 49"}));
}

TEST_F(Keypad, ServerRequestsWithOtherThanDialCharactersAreRefused)
{
    codes[K53_FEAT_ASSOCIATED_SERVICES] = "88";
    codes[K02_FEAT_CFU_ON] = "21";
    extension(7, "47\x01" "1");
    extension(8, "4711");
    k.Umleitung_Tln_Direkt("47\x01" "1", 0, "");
    k.Umleitung_Tln_Direkt("4711", 1, "0815\x7E\x06\x01");
    k.DND_Aus_Tln_Direkt("4711 ");
    EXPECT_EQ(f.take(), (List{"beep", "beep", "beep"}));
    ASSERT_EQ(f.services.errors.size(), 3u);
    EXPECT_EQ(f.services.errors[0].source, "Umleitung_Tln_Direkt");
    EXPECT_EQ(f.services.errors[0].detail, "34:37:1:31:");
    EXPECT_EQ(f.services.errors[1].detail, "30:38:31:35:7E:6:1:");
    EXPECT_EQ(f.services.errors[2].source, "DND_Aus_Tln_Direkt");
}

TEST_F(Keypad, DoNotDisturbOffForAnExtensionOfThisSystem)
{
    codes[K53_FEAT_ASSOCIATED_SERVICES] = "88";
    codes[K55_glb_FEAT_DND_OFF] = "#3";
    extension(1, "21");
    k.DND_Aus_Tln("21");
    EXPECT_EQ(f.take(), (List{"40 12", "45 48 48", "45 42 41", "45 4C 43"}));
}

TEST_F(Keypad, DoorOpenerPausesBetweenCodeAndDoor)
{
    codes[K16_FEAT_OPEN_DOOR] = "34";
    k.Sende_Tueroeffner("17");
    k.Sende_Tueroeffner("");
    EXPECT_EQ(f.take(), (List{"45 43 44", "pause 0.3", "45 41 47"}));
    codes[K16_FEAT_OPEN_DOOR] = "";
    k.Sende_Tueroeffner("17");
    EXPECT_EQ(f.take(), (List{"beep"}));
}

TEST_F(Keypad, InfoTextGoesOutCharacterByCharacter)
{
    codes[K21_FEAT_INFO_SEND] = "23";
    k.Sende_Info("230", "Call me");
    EXPECT_EQ(f.take(), (List{"40 12", "40 52", "pause 0.1", "45 42 43", "pause 0.1",
                              "45 42 43 4A", "43 43", "43 61", "43 6C", "43 6C", "43 20",
                              "43 6D", "43 65", "pause 0.1", "40 11", "40 51"}));
}

TEST_F(Keypad, InfoTextBeginningWithADigitIsAPredefinedText)
{
    codes[K21_FEAT_INFO_SEND] = "23";
    k.Sende_Info("230", "5");
    EXPECT_EQ(f.take(), (List{"40 12", "40 52", "pause 0.1", "45 42 43", "pause 0.1",
                              "45 42 43 4A", "pause 0.1", "40 11", "40 51"}));
    k.Sende_Info("230", "0a");
    EXPECT_EQ(f.take().mid(6, 2), (List{"43 30", "43 61"}));
}

TEST_F(Keypad, InfoTextIsAskedForAndCutTo24Characters)
{
    codes[K21_FEAT_INFO_SEND] = "23";
    f.services.inputAnswers = {"abcdefghijklmnopqrstuvwxyz"};
    k.Sende_Info("1", "");
    const List sent = f.take();
    EXPECT_EQ(sent.count("43 79"), 0); // y and z are cut off
    EXPECT_EQ(sent.count("43 78"), 1);
    EXPECT_EQ(f.services.inputs.at(0).maxLength, 24);
    EXPECT_EQ(f.services.inputs.at(0).title, "T2019");
    k.Sende_Info("", "x");
    k.Sende_Info("1", ""); // empty answer
    EXPECT_EQ(f.take(), (List{"input T1051"}));
}

TEST_F(Keypad, NightServiceDialsTheStoredDestination)
{
    codes[K06_FEAT_NS_ON] = "26";
    k.Sende_Nachtschaltung();
    EXPECT_EQ(f.take(), (List{"45 42 46", "45 4B", "40 11", "40 51"}));
    f.services.put("Setup", "Night", "");
    k.Sende_Nachtschaltung();
    EXPECT_EQ(f.take(), (List{"45 42 46", "pause 1", "40 11", "40 51"}));
    codes[K06_FEAT_NS_ON] = "";
    k.Sende_Nachtschaltung();
    EXPECT_EQ(f.take(), (List{"beep"}));
}

TEST_F(Keypad, RetrievingParkedAndHeldCalls)
{
    codes[K34_FEAT_COMMON_HOLD_OFF] = "34";
    codes[K10_FEAT_PARKING_OFF] = "10";
    k.Hole_Geparkt("12", 2);
    k.Hole_Geparkt(" 3 ", 1);
    k.Hole_Geparkt("  ", 1);
    EXPECT_EQ(f.take(), (List{"45 43 44", "pause 0.3", "40 41", "40 42",
                              "45 41 4A", "pause 0.3", "40 43"}));
    codes[K10_FEAT_PARKING_OFF] = "";
    k.Hole_Geparkt("3", 1);
    EXPECT_EQ(f.take(), (List{"beep"}));
}

TEST_F(Keypad, ParkingTakesTheFirstFreePosition)
{
    codes[K09_FEAT_PARKING_ON] = "29";
    f.comm.state.AttendantState = 4;
    f.comm.state.CurrentCallRef = 8;
    f.comm.state.Park_Slots[1] = f.comm.state.Park_Slots[2] = true;
    k.Sende_Parken();
    EXPECT_EQ(f.take(), (List{"45 42 49", "40 43"}));
    EXPECT_EQ(f.comm.state.CallTable.at(8).ParkText, "");
}

TEST_F(Keypad, ParkingWithAllPositionsTakenBeeps)
{
    codes[K09_FEAT_PARKING_ON] = "29";
    f.comm.state.AttendantState = 4;
    for (int i = 1; i <= 10; ++i)
        f.comm.state.Park_Slots[size_t(i)] = true;
    k.Sende_Parken();
    f.comm.state.Park_Slots[10] = false;
    k.Sende_Parken();
    EXPECT_EQ(f.take(), (List{"beep", "45 42 49", "40 41", "40 4A"}));
}

TEST_F(Keypad, ParkingNeedsAConnectedCallAndNothingHeld)
{
    codes[K09_FEAT_PARKING_ON] = "29";
    f.comm.state.AttendantState = 3;
    k.Sende_Parken();
    f.comm.state.AttendantState = 4;
    f.comm.state.HeldCallRef = 2;
    k.Sende_Parken();
    EXPECT_EQ(f.take(), (List{"beep", "beep"}));
}

TEST_F(Keypad, ParkingAsksForTheHoldText)
{
    f.services.put("Sonstiges", "HoldText", "1");
    f.comm.state.AttendantState = 4;
    f.comm.state.CurrentCallRef = 8;
    f.services.inputAnswers = {"Mr Smith"};
    k.Sende_Parken(); // no park code: the position alone
    EXPECT_EQ(f.take(), (List{"input T3056", "40 41"}));
    EXPECT_EQ(f.comm.state.CallTable.at(8).ParkText, "Mr Smith");
}

TEST_F(Keypad, TransferWaitsForTheAlertingReport)
{
    codes[K42_FEAT_CONSULTATION] = "2";
    codes[K41_FEAT_FEAT_DISC] = "1";
    f.comm.state.AttendantState = 4;
    int pauses = 0;
    f.services.onPause = [&](double) {
        if (++pauses == 3)
            f.comm.state.TransferPending = false; // 7E/02 arrived
    };
    k.Sende_Umlegen("22");
    EXPECT_EQ(f.take(), (List{"7E 02 00", "format 22 1", "45 42 42", "pause 0.05",
                              "pause 0.05", "7E 01 00"}));
}

TEST_F(Keypad, TransferReleasesAfterTwoSecondsWithoutAnswer)
{
    f.comm.state.AttendantState = 4;
    k.Sende_Umlegen("22");
    const List sent = f.take();
    EXPECT_EQ(sent.front(), "7E 02 00");
    EXPECT_EQ(sent.back(), "7E 01 00");
    EXPECT_NEAR(f.services.clock, 2.0, 0.051);
    EXPECT_TRUE(f.comm.state.TransferPending);
}

TEST_F(Keypad, TransferWhileNotConnectedSendsNothing)
{
    f.comm.state.AttendantState = 3;
    k.Sende_Umlegen("22");
    f.comm.state.AttendantState = 4;
    k.Sende_Umlegen("");
    EXPECT_TRUE(f.take().isEmpty());
    EXPECT_FALSE(f.comm.state.TransferPending);
}

} // namespace
} // namespace pultora
