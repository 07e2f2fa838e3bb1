/*
 * Checks how CHANGE_TEL_FORMAT turns a written number into the digits to dial. Each test writes a
 * telephony.ini with locations and country rules, or none, into a temporary configuration folder
 * and then calls the export, which reads the current location from it.
 */
#include "tests/utility/KuvLibrary.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class TelFormatTest : public ::testing::Test {
protected:
    QTemporaryDir home;
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
        QDir(home.path()).mkpath("Pultora");
    }
    void location(const QByteArray& ini)
    {
        // Leaving the scope closes the file, so the next call of the export finds the whole text.
        QFile f(home.filePath("Pultora/telephony.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini);
    }
    QByteArray format(const QByteArray& number)
    {
        auto* f = KuvLibrary::instance().fn<char*(const char*, const int16_t*)>("CHANGE_TEL_FORMAT");
        EXPECT_NE(f, nullptr);
        if (!f)
            return "<missing>";
        // The export takes the mode by address, so it needs a variable that lives through the
        // call.
        const int16_t mode = 1;
        return KuvLibrary::instance().take(f(number.constData(), &mode));
    }
};

// CurrentID has blanks around its number and must still select Location3: country 49, area 89,
// access code 0.
const QByteArray kMunich =
    "[Locations]\r\nCurrentID= 3 \r\n"
    "[Location1]\r\nCountry=1\r\nAreaCode=212\r\n"
    "[Location3]\r\nCountry=49\r\nAreaCode=89\r\nOutsideAccess=0\r\nLongDistanceAccess=0\r\n"
    "[Country List\\49]\r\nInternationalRule=00EFG\r\nLongDistanceRule=0FG\r\n";

struct Case { QByteArray number, dialled; };

} // namespace

TEST_F(TelFormatTest, WithLocationSettings)
{
    location(kMunich);
    // "+49 (89) 123456" is a local call: access code 0, then 123456. "+49 (30) 987654" adds the
    // trunk 0 and the area: 0, 0, 30, 987654. Without brackets the area is not recognised, so
    // 30987654 simply follows the access code. Country 1 gets 0, 00 and the full number. Without a
    // plus only blanks, letters and signs go, while brackets stay.
    const Case cases[] = {
        {"+49 (89) 123456", "0123456"},
        {"+49 (30) 987654", "0030987654"},
        {"+49 30 987654", "030987654"},
        {"+1 (212) 555-1234", "00012125551234"},
        {"089/123456", "089123456"},
        {"(089) 123456", "(089)123456"},
        {"Tel. 0(89) 12-34", "0(89)1234"},
        {"+49 89 123", "089123"},
        {"+", "000"},
        {"", ""},
        // The rest of an own-country number keeps 23 characters; a foreign one is not cut.
        {"+49 " + QByteArray(30, '1'), "0" + QByteArray(23, '1')},
        {"+44 " + QByteArray(30, '1'), "00044" + QByteArray(30, '1')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(format(c.number), c.dialled) << c.number.toStdString();
}

TEST_F(TelFormatTest, WithoutAnySettings)
{
    // With no rules and no access codes, only the digits remain.
    EXPECT_EQ(format("+49 (89) 123"), QByteArray("4989123"));
    EXPECT_EQ(format("0 89 123"), QByteArray("089123"));
}

TEST_F(TelFormatTest, EmptyTrunkPrefixJustDropsBrackets)
{
    location("[Locations]\nCurrentID=1\n[Location1]\nCountry=39\nAreaCode=06\nOutsideAccess=9\n"
             "LongDistanceAccess=8\n[Country List\\39]\nInternationalRule=00EFG\nLongDistanceRule=FG\n");
    // 8 is the long-distance access code and the rule adds no trunk digit, so 02 follows at once;
    // the local call below takes 9 instead.
    EXPECT_EQ(format("+39 (02) 1234"), QByteArray("8021234"));
    EXPECT_EQ(format("+39 (06) 1234"), QByteArray("91234"));
}

TEST_F(TelFormatTest, CurrentLocationIsReadAtEveryCall)
{
    location(kMunich);
    EXPECT_EQ(format("+1 (212) 5551234"), QByteArray("00012125551234"));
    // Location 1 is country 1, area 212, so the same number becomes a local call.
    location(QByteArray(kMunich).replace("CurrentID= 3", "CurrentID=1"));
    // Location 1 has no access codes and its country has no rules.
    EXPECT_EQ(format("+1 (212) 5551234"), QByteArray("5551234"));
}
