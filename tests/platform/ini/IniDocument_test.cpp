/*
 * Pins down how INI text is parsed, looked up, changed and written back, all in memory. Lookups
 * ignore case and take the first section and first key of a name, while removing a key or section
 * takes its repeats too. A change that would not read back is refused and leaves the document as
 * it was. Tests of changes compare the serialized bytes, so a line that was moved, lost or
 * respelled shows up. Names fold by Windows-1252 letters, or as UTF-8 text when the file starts
 * with a byte order mark.
 */
#include "platform/ini/IniDocument.h"
#include "platform/ini/IniNames.h"
#include <gtest/gtest.h>

#include <functional>

using pultora::ini::IniDocument;

namespace {

const QByteArray kSample =
    "; leading comment\r\n"
    "[Setup]\r\n"
    "UsedPort=6\r\n"
    "  ZOVR =  \"10.0.0.1\"  \r\n"
    "\r\n"
    "[Language]\n"            // LF-only lines are read too
    "Used=2\n"
    "Used=3\n"                // a second key of the same name never counts
    "[setup]\r\n"             // a second section of the same name neither
    "UsedPort=9\r\n";

} // namespace

TEST(IniDocument, LooksUpNamesWithoutRegardToCaseFirstOccurrenceWins)
{
    const IniDocument doc = IniDocument::parse(kSample);
    EXPECT_EQ(doc.value("SETUP", "usedport"), QByteArray("6"));
    EXPECT_EQ(doc.value(" setup ", "zovr"), QByteArray("10.0.0.1"));
    // The raw value is everything after the equals sign, blanks and quotes included; value()
    // strips the blanks first and then one pair of quotes.
    EXPECT_EQ(doc.rawValue("Setup", "ZOVR"), QByteArray("  \"10.0.0.1\"  "));
    EXPECT_EQ(doc.value("language", "USED"), QByteArray("2"));
    EXPECT_FALSE(doc.value("Setup", "Missing").has_value());
    EXPECT_FALSE(doc.value("Nowhere", "UsedPort").has_value());
    // Listings use the spelling of the first occurrence and leave out repeats, so neither "setup"
    // nor a second "Used" adds an entry.
    EXPECT_EQ(doc.sectionNames(), (QList<QByteArray>{"Setup", "Language"}));
    EXPECT_EQ(doc.keys("SETUP"), (QList<QByteArray>{"UsedPort", "ZOVR"}));
}

// Comments, blanks and bytes outside ASCII come back as read. Line ends alone are normalised: LF
// becomes CRLF, and a last line without an end gets one.
TEST(IniDocument, UntouchedFileSerializesUnchangedButForCrlf)
{
    const QByteArray crlf = "; c\r\n[A]\r\nx = 1 \r\n\r\n[B]\r\ny=\xff\x7f\r\n";
    EXPECT_EQ(IniDocument::parse(crlf).serialize(), crlf);
    EXPECT_EQ(IniDocument::parse("[A]\nx=1").serialize(), QByteArray("[A]\r\nx=1\r\n"));
}

TEST(IniDocument, CookedValues)
{
    struct Case { QByteArray raw, cooked; };
    // Quotes go only as a matching pair, and a lone quote is not a pair with itself. The literals
    // are split after a hex escape because b and c are hex digits and would be read as part of it.
    const Case cases[] = {
        {"  plain text \t", "plain text"},
        {"\"quoted\"", "quoted"},
        {"'single'", "single"},
        {"\"\"inner\"\"", "\"inner\""},   // only one pair goes
        {"\"open", "\"open"},
        {"\"mixed'", "\"mixed'"},
        {"\"", "\""},
        {"a\x7f" "b\xff" "c", "a\x7f" "b\xff" "c"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pultora::ini::cookValue(c.raw), c.cooked) << c.raw.toStdString();
}

TEST(IniDocument, CaseFoldingCoversWindows1252Letters)
{
    EXPECT_TRUE(pultora::ini::namesEqual("Stra\xdf" "e \xc4rger", "STRA\xdf" "E \xe4RGER"));
    // These pairs lie 0x10 and 0x60 apart, so folding by the usual distance of 0x20 would miss
    // them.
    EXPECT_TRUE(pultora::ini::namesEqual("\x9a\xff", "\x8a\x9f"));
    // The multiplication and division signs lie 0x20 apart like a letter pair, but they are not
    // letters and must stay distinct.
    EXPECT_FALSE(pultora::ini::namesEqual("\xd7", "\xf7"));
    EXPECT_FALSE(pultora::ini::namesEqual("ab", "abc"));
}

TEST(IniDocument, SetValueReplacesInPlaceAndAppendsNewKeysBeforeTrailingBlankLines)
{
    IniDocument doc = IniDocument::parse("[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
    // Replacing keeps the key as the file spells it: "X" is asked for, and the line becomes
    // "x=10".
    ASSERT_TRUE(doc.setValue("a", "X", "10"));
    ASSERT_TRUE(doc.setValue("A", "new", "n"));
    // A section that does not exist is added at the end of the document, with no blank line before
    // it.
    ASSERT_TRUE(doc.setValue("C", "k", "v"));
    EXPECT_EQ(doc.serialize(),
              QByteArray("[A]\r\nx=10\r\ny=2\r\nnew=n\r\n\r\n[B]\r\nz=3\r\n[C]\r\nk=v\r\n"));
}

TEST(IniDocument, RefusesWhatWouldNotReadBack)
{
    IniDocument doc = IniDocument::parse("[A]\r\nx=1\r\n");
    const QByteArray before = doc.serialize();
    struct Case { QByteArray section, key, value; };
    // Each row would come back as something else: a line break starts a new line, an equals sign
    // in the key moves the split, a leading semicolon makes a comment, and brackets make or cut
    // short a section header.
    const Case cases[] = {
        {"A", "x", "a\r\nb"}, {"A", "x", "a\nb"}, {"A", "x", "a\rb"},
        {"A", "k=y", "v"},   {"A", "k\n", "v"},   {"A", "", "v"},  {"A", "  ", "v"},
        {"A", ";k", "v"},    {"A", "[k]", "v"},
        {"A]", "k", "v"},    {"A\r\n[B", "k", "v"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(doc.setValue(c.section, c.key, c.value)) << c.key.toStdString();
    }
    // One bad line refuses the whole replacement, so the valid "ok=1" is not written either.
    EXPECT_FALSE(doc.replaceSection("A", {"ok=1", "[Evil]"}));
    EXPECT_FALSE(doc.replaceSection("A", {"bad=\r\n"}));
    EXPECT_EQ(doc.serialize(), before);
}

TEST(IniDocument, RemoveKeyAndSectionTakeEveryOccurrence)
{
    IniDocument doc = IniDocument::parse("[A]\r\nx=1\r\nX=2\r\ny=3\r\n[B]\r\n[a]\r\nx=4\r\n");
    EXPECT_TRUE(doc.removeKey("A", "x"));
    EXPECT_FALSE(doc.value("A", "x").has_value());
    EXPECT_EQ(doc.value("A", "y"), QByteArray("3"));
    EXPECT_FALSE(doc.removeKey("A", "x"));
    // Both [A] and [a] must go. If the later one stayed, it would become the first of its name and
    // its x=4 would come into view.
    EXPECT_TRUE(doc.removeSection("A"));
    EXPECT_FALSE(doc.hasSection("a"));
    EXPECT_EQ(doc.serialize(), QByteArray("[B]\r\n"));
    EXPECT_FALSE(doc.removeSection("A"));
}

TEST(IniDocument, ReplaceSectionAndListings)
{
    IniDocument doc = IniDocument::parse("[A]\r\n; note\r\nx=1\r\n\r\n[B]\r\nb=2\r\n");
    EXPECT_EQ(doc.sectionLines("A"), (QList<QByteArray>{"x=1"}));
    // Everything under the header is replaced, including the comment and the blank line before
    // [B]; the header keeps its spelling.
    ASSERT_TRUE(doc.replaceSection("a", {"p=1", "q = 2"}));
    EXPECT_EQ(doc.entries("A").size(), 2);
    EXPECT_EQ(doc.entries("A").at(1).key, QByteArray("q"));
    // The key is trimmed but the raw value is not, so "q = 2" gives "q" and " 2".
    EXPECT_EQ(doc.entries("A").at(1).rawValue, QByteArray(" 2"));
    EXPECT_EQ(doc.serialize(), QByteArray("[A]\r\np=1\r\nq = 2\r\n[B]\r\nb=2\r\n"));
}

TEST(IniDocument, NestedSectionNamesAreJustNames)
{
    IniDocument doc;
    // Backslashes do not split the name, and the trailing one is kept.
    ASSERT_TRUE(doc.setValue("Group\\Sales\\", "1", "201"));
    ASSERT_TRUE(doc.addSection("Empty"));
    EXPECT_EQ(doc.value("group\\SALES\\", "1"), QByteArray("201"));
    EXPECT_EQ(doc.serialize(), QByteArray("[Group\\Sales\\]\r\n1=201\r\n[Empty]\r\n"));
}

TEST(IniDocument, LookupsFollowEveryChangeOfTheLines)
{
    // Each edit below adds, moves or drops lines, so a line position remembered from before the
    // edit would give a wrong answer in the lookup that follows.
    IniDocument doc = IniDocument::parse("[A]\r\nx=1\r\nX=2\r\n\r\n[B]\r\nb=1\r\n[a]\r\nz=9\r\n");
    EXPECT_FALSE(doc.value("A", "z").has_value());
    ASSERT_TRUE(doc.setValue("A", "new", "n"));
    // Finds the key added just before under another case and replaces its value, rather than
    // adding a second line.
    ASSERT_TRUE(doc.setValue("a", "NEW", "m"));
    EXPECT_EQ(doc.value("A", "new"), QByteArray("m"));
    EXPECT_EQ(doc.value("A", "x"), QByteArray("1"));
    EXPECT_TRUE(doc.removeSection("b"));
    EXPECT_FALSE(doc.value("B", "b").has_value());
    EXPECT_EQ(doc.value("A", "new"), QByteArray("m"));
    ASSERT_TRUE(doc.setValue("B", "b", "2"));
    EXPECT_EQ(doc.value("b", "B"), QByteArray("2"));
    EXPECT_TRUE(doc.removeKey("A", "x")); // the lines after it move up
    EXPECT_FALSE(doc.value("A", "x").has_value());
    EXPECT_EQ(doc.value("A", "new"), QByteArray("m"));
    // Repeated keys are accepted and both lines are kept, but lookups see only the first. Only the
    // first [A] is replaced; [a] with z=9 stays, as the final text shows.
    ASSERT_TRUE(doc.replaceSection("A", {"k=1", "K=2"}));
    EXPECT_EQ(doc.value("a", "k"), QByteArray("1"));
    EXPECT_FALSE(doc.value("A", "new").has_value());
    EXPECT_EQ(doc.serialize(), QByteArray("[A]\r\nk=1\r\nK=2\r\n[a]\r\nz=9\r\n[B]\r\nb=2\r\n"));
}

// A copy is a document of its own: every kind of change made to it leaves the
// original's lines and lookups as they were.
TEST(IniDocument, ChangesToACopyLeaveTheOriginalAlone)
{
    const IniDocument original = IniDocument::parse(kSample);
    const QByteArray before = original.serialize();
    const std::function<void(IniDocument&)> changes[] = {
        [](IniDocument& d) { d.setValue("Setup", "UsedPort", "7"); },
        [](IniDocument& d) { d.setValue("setup", "New", "1"); },
        [](IniDocument& d) { d.setValue("Other", "a", "1"); },
        [](IniDocument& d) { d.removeKey("Setup", "ZOVR"); },
        [](IniDocument& d) { d.removeSection("Language"); },
        [](IniDocument& d) { d.replaceSection("Setup", {"k=1"}); },
        [](IniDocument& d) { d.addSection("Added"); },
    };
    for (const auto& change : changes) {
        IniDocument copy = original;
        change(copy);
        // The lambdas drop the result of the call, so this check proves that the change took
        // place; a refused change would otherwise pass unnoticed.
        EXPECT_NE(copy.serialize(), before);
        EXPECT_EQ(original.serialize(), before);
        EXPECT_EQ(original.value("Setup", "UsedPort"), QByteArray("6"));
        EXPECT_EQ(original.value("Setup", "ZOVR"), QByteArray("10.0.0.1"));
        EXPECT_FALSE(original.value("Setup", "New").has_value());
    }
}

// In a UTF-8 file, names are the same when they are the same text without
// regard to case; a byte that is no part of valid UTF-8 stands for itself, so
// two such bytes (hand-written Windows-1252 letters) never make one name.
// Section and key names follow the one rule, and a change under one name
// leaves every line of the other name byte for byte.
TEST(IniDocument, Utf8NamesAreOneOnlyWhenTheyAreTheSameText)
{
    // Decoding with replacement characters would turn stray bytes such as DD and FF into the same
    // U+FFFD and make them one name. The rows expecting false guard against that.
    struct Case {
        QByteArray inFile, asked;
        bool same;
    } cases[] = {
        {"\xDD", "\xFF", false},                              // two stray bytes
        {"Group\\M\xE4ller", "Group\\M\xFCller", false},
        {"Group\\M\xE4ller", "group\\m\xE4LLER", true},      // a stray byte is itself, the rest folds
        {"\xE4", "\xC4", false},                              // no 1252 case for a stray byte
        {"\xE4", "\xC3\xA4", false},                          // nor is it the letter it spells in 1252
        {"M\xC3\xBCller", "M\xC3\x9CLLER", true},             // ü and Ü
        {"\xC3\xA4", "\xC3\xB6", false},
        {"\xC3", "\xC4", false},                              // cut sequences
        {"\xE4\xBD", "\xE4\xBE", false},
        {"\xC0\x80", "\xC1\x80", false},                      // overlong forms
        {"\xED\xA0\x80", "\xED\xA0\x81", false},              // surrogates
        {"\xF4\x90\x80\x80", "\xF4\x90\x80\x81", false},      // past U+10FFFF
        {"\xEF\xBB\xBF" "a", "a", false},                     // a mark inside a name is text
        {"\xFF" "\xC3\xA4", "\xFF" "\xC3\x84", true},
        {"\xC3\xA4\xFF", "\xC3\xA4" "\xFF\xFF", false},
    };
    for (const Case& c : cases) {
        const std::string label = c.inFile.toHex(' ').toStdString() + " / " + c.asked.toHex(' ').toStdString();
        // This section uses the name for both its header and a key, and its value holds bytes that
        // are not valid UTF-8, so any rewriting of it shows.
        const QByteArray other = "[" + c.inFile + "]\r\n" + c.inFile + "=kept \xE4\xFF\r\n";
        const QByteArray file = "\xEF\xBB\xBF" + other + "[S]\r\n" + c.inFile + "=1\r\n";
        IniDocument doc = IniDocument::parse(file);
        ASSERT_TRUE(doc.isUtf8());
        EXPECT_EQ(doc.sameName(c.inFile, c.asked), c.same) << label;
        EXPECT_EQ(doc.hasSection(c.asked), c.same) << label;
        EXPECT_EQ(doc.value("S", c.asked).has_value(), c.same) << label;

        IniDocument keyRemoved = doc;
        EXPECT_EQ(keyRemoved.removeKey("S", c.asked), c.same) << label;
        // Only the key in [S] may go. The key of the same name in the other section stays even
        // when the names match.
        EXPECT_EQ(keyRemoved.serialize(), c.same ? "\xEF\xBB\xBF" + other + "[S]\r\n" : file) << label;

        IniDocument sectionRemoved = doc;
        EXPECT_EQ(sectionRemoved.removeSection(c.asked), c.same) << label;
        EXPECT_EQ(sectionRemoved.serialize().contains(other), !c.same) << label;

        IniDocument set = doc;
        ASSERT_TRUE(set.setValue("S", c.asked, "2")) << label;
        // A matching name replaces the one line; a different one is appended beside it, giving two
        // keys.
        EXPECT_EQ(set.keys("S").size(), c.same ? 1 : 2) << label;
        EXPECT_TRUE(set.serialize().startsWith("\xEF\xBB\xBF" + other)) << label;
    }
}
