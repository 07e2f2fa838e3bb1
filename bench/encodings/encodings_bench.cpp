// Speed of the number and dial encodings, the dialling form, the 1252 table
// and the profile-string reader.
#include "platform/codepage/Cp1252.h"
#include "platform/ini/IniDocument.h"
#include "utility/Encodings.h"
#include "utility/TelFormat.h"
#include <benchmark/benchmark.h>

using namespace pultora;

static void BM_NibbledNumber(benchmark::State& state)
{
    // Eight bytes carry thirteen digit nibbles, 4989123456789, followed by three F nibbles.
    const QByteArray packed("\x49\x89\x12\x34\x56\x78\x9F\xFF", 8);
    for (auto _ : state)
        benchmark::DoNotOptimize(kuv::nibbledNumber(packed));
}
BENCHMARK(BM_NibbledNumber);

static void BM_EnBlocDial(benchmark::State& state)
{
    // Thirteen digits and a closing #, so the input has both kinds of character.
    const QByteArray digits("0049891234567#");
    for (auto _ : state)
        benchmark::DoNotOptimize(kuv::enBlocDial(digits));
}
BENCHMARK(BM_EnBlocDial);

static void BM_FeatureCode(benchmark::State& state)
{
    const QByteArray code("\xB5\x1F", 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(kuv::featureCode(code));
}
BENCHMARK(BM_FeatureCode);

static void BM_HexToNumber(benchmark::State& state)
{
    const QByteArray text("&H7FFF1F");
    for (auto _ : state)
        benchmark::DoNotOptimize(kuv::hexToNumber(text));
}
BENCHMARK(BM_HexToNumber);

static void BM_PieceExt(benchmark::State& state)
{
    // The literal is cut after each \x7f because a hex escape takes in every hex digit that
    // follows: joined to "Anna" or "4711" it would swallow the A or the digits. Counted from one,
    // the third of the five pieces is Sales.
    const QByteArray text("201\x7f" "Anna Berger\x7f" "Sales\x7f" "4711\x7f" "x");
    for (auto _ : state)
        benchmark::DoNotOptimize(kuv::pieceExt(text, "\x7f", 3));
}
BENCHMARK(BM_PieceExt);

static void BM_PieceExtCsv(benchmark::State& state)
{
    // The text has a comma inside quotes and blanks around some separators. With the quotes
    // respected the fourth piece is e; a plain split at each comma would make it d.
    const QByteArray text("a, \"b,c\" ,d, e ,f");
    for (auto _ : state)
        benchmark::DoNotOptimize(kuv::pieceExt(text, "", 4));
}
BENCHMARK(BM_PieceExtCsv);

static void BM_TelFormat(benchmark::State& state)
{
    // Against country 49 and area 89, the numbers below cover the same area, another area of the
    // same country, another country, and a number written without the country code.
    TelephonyLocation loc;
    loc.country = "49";
    loc.areaCode = "89";
    loc.outsideAccess = "0";
    loc.longDistanceAccess = "0";
    loc.internationalRule = "00EFG";
    loc.longDistanceRule = "0FG";
    const QByteArray numbers[] = {"+49 (89) 123456", "+49 (30) 987654", "+1 (212) 555-1234", "089/123456"};
    // The mask walks the four numbers in turn, so the result is an average over them. It works
    // only while the array length is a power of two and the mask is that length less one.
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(kuv::telFormat(numbers[i++ & 3], loc));
}
BENCHMARK(BM_TelFormat);

static void BM_Cp1252RoundTrip(benchmark::State& state)
{
    // The line holds the 224 byte values 0x20 to 0xFF once each; the counter is an int because a
    // char could not reach the end value 0x100.
    QByteArray line;
    for (int b = 0x20; b < 0x100; ++b)
        line += static_cast<char>(b);
    for (auto _ : state)
        benchmark::DoNotOptimize(codepage::toWindows1252(codepage::fromWindows1252(line)));
    // A byte converted there and back counts once.
    state.SetBytesProcessed(int64_t(state.iterations()) * line.size());
}
BENCHMARK(BM_Cp1252RoundTrip);

static void BM_IniParseAndLookup(benchmark::State& state)
{
    // 20 sections of 50 keys make 1,000 entries. The lookup takes the last key of the last
    // section, written as "Value 1949", and asks for it in another case.
    QByteArray file;
    for (int s = 0; s < 20; ++s) {
        file += "[Section" + QByteArray::number(s) + "]\r\n";
        for (int k = 0; k < 50; ++k)
            file += "Key" + QByteArray::number(k) + "=Value " + QByteArray::number(s * 100 + k) + "\r\n";
    }
    for (auto _ : state) {
        const ini::IniDocument doc = ini::IniDocument::parse(file);
        benchmark::DoNotOptimize(doc.value("section19", "KEY49"));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * file.size());
}
BENCHMARK(BM_IniParseAndLookup);
