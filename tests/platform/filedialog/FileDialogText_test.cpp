/*
 * Checks the text forms a file dialog works with and the rules its flags lead to. Filter text with
 * bars is turned into a NUL-separated string or into pairs of description and pattern, file names
 * are matched against such patterns, and a returned selection is cut out of its NUL-filled buffer.
 * RulesFor then shows which flags count for opening and which for saving.
 */
#include "platform/filedialog/FileDialogRules.h"
#include "platform/filedialog/FileDialogText.h"

#include <gtest/gtest.h>

using namespace pultora::filedialog;

namespace {
// The length is passed because the texts hold NULs, and without it the string would end at the
// first one.
QString nul(const char* s, int len) { return QString::fromLatin1(s, len); }
}

TEST(FilterString, BarsBecomeNulsAndTheStringEndsWithTwo)
{
    // Bars at the end add no empty entries: "Text|*.txt", with one or two bars after it, gives 4 +
    // 1 + 5 characters and the two closing NULs, 12 in all.
    const struct { QString in; QString out; } cases[] = {
        {"Attendant internal (*.adb)|*.adb", nul("Attendant internal (*.adb)\0*.adb\0\0", 34)},
        {"", nul("\0\0", 2)},
        {"Text|*.txt|", nul("Text\0*.txt\0\0", 12)},
        {"A|*.a|B|*.b", nul("A\0*.a\0B\0*.b\0\0", 13)},
        {"Text|*.txt||", nul("Text\0*.txt\0\0", 12)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeFilterString(c.in), c.out) << c.in.toStdString();
}

TEST(FilterString, TrimNullCharsKeepsTheSelectionBeforeTheFirstPair)
{
    // Before a pair of NULs, single ones separate the parts of a multiple selection and become
    // blanks. Without a pair the text ends at the first NUL, so "x\0y" gives "x".
    const struct { QString in; QString out; } cases[] = {
        {nul("/home/op/vf.adb\0      \0", 23), "/home/op/vf.adb"},
        {nul("/home/op\0a.adb\0b.adb\0\0   \0", 26), "/home/op a.adb b.adb"},
        {"no nul at all", "no nul at all"},
        {nul("\0\0", 2), ""},
        {nul("x\0y", 3), "x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimNullChars(c.in), c.out);
}

TEST(FilterString, PairsDropADescriptionWithoutPattern)
{
    const auto pairs = FilterPairs("Phone book (*.adb)|*.adb|All|*.*|Dangling");
    ASSERT_EQ(pairs.size(), 2);
    EXPECT_EQ(pairs[0].first, "Phone book (*.adb)");
    EXPECT_EQ(pairs[0].second, "*.adb");
    EXPECT_EQ(pairs[1].second, "*.*");
    EXPECT_TRUE(FilterPairs("").isEmpty());
    EXPECT_TRUE(FilterPairs("Only|").isEmpty());
}

TEST(FilterString, PatternsMatchWithoutRegardToCase)
{
    // "*.*" also matches a name without a dot, a blank after the semicolon is ignored, and an
    // empty pattern matches nothing.
    const struct { const char* name; const char* patterns; bool match; } cases[] = {
        {"VF.ADB", "*.adb", true},
        {"vf.adb", "*.ADB", true},
        {"vf.adb.bak", "*.adb", false},
        {"list.csv", "*.txt;*.csv", true},
        {"list.CSV", "*.txt; *.csv", true},
        {"README", "*.*", true},
        {"a1.adb", "a?.adb", true},
        {"a12.adb", "a?.adb", false},
        {"vf.adb", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesPattern(c.name, c.patterns), c.match) << c.name << " ~ " << c.patterns;
}

TEST(FileDialogRules, FlagsShapeOpenAndSave)
{
    // For opening, multiple selection also demands that the files exist, and the overwrite prompt
    // has no effect. For saving, only the overwrite prompt counts.
    const struct { DialogMode mode; qint32 flags; bool save, mustExist, multi, confirm; } cases[] = {
        {DialogMode::Open, 0, false, false, false, false},
        {DialogMode::Open, Flags::FileMustExist, false, true, false, false},
        {DialogMode::Open, Flags::AllowMultiSelect, false, true, true, false},
        {DialogMode::Open, Flags::OverwritePrompt, false, false, false, false},
        {DialogMode::Save, 0, true, false, false, false},
        {DialogMode::Save, Flags::OverwritePrompt, true, false, false, true},
        {DialogMode::Save, Flags::AllowMultiSelect | Flags::FileMustExist, true, false, false, false},
    };
    for (const auto& c : cases) {
        const DialogRules r = RulesFor(c.mode, c.flags);
        EXPECT_EQ(r.save, c.save);
        EXPECT_EQ(r.mustExist, c.mustExist) << c.flags;
        EXPECT_EQ(r.multiSelect, c.multi) << c.flags;
        EXPECT_EQ(r.confirmOverwrite, c.confirm) << c.flags;
    }
}
