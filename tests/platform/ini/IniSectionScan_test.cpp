// The section scan reads what the document model reads: the same entries, in
// the same order, with the same keys and raw values, over the forms a hand-
// edited file takes.
#include "platform/ini/IniDocument.h"
#include "platform/ini/IniNames.h"
#include "platform/ini/IniSectionScan.h"

#include <gtest/gtest.h>

namespace pultora::ini {
namespace {

QList<IniDocument::Entry> scanned(const QByteArray& bytes, const QByteArray& section)
{
    QList<IniDocument::Entry> out;
    SectionScan scan(bytes, section);
    QByteArrayView key, raw;
    while (scan.next(&key, &raw))
        out.append({key.toByteArray(), raw.toByteArray()});
    return out;
}

TEST(IniSectionScan, FindsWhatTheDocumentFinds)
{
    const QByteArray cases[] = {
        "",
        "[Portlist]",
        "[Portlist]\r\n0=100\x7F" "Console\r\n5=4711\x7F\r\n",
        "a=1\n[Portlist]\n1=x\n[Other]\n2=y\n",                   // preamble and a following section
        "[Other]\n1=no\n[ portlist ]\n 1 = a \n1=dup\n[PORTLIST]\n2=second\n", // case, blanks, duplicates, a second header
        "[Portlist]\n;3=comment\n  ; 4=comment\nnoentry\n=empty key\n5==x\n6=\"quoted\"\n", // comments, no '=', '=' in value
        "[Portlist]\r\n7=last without line end",
        "[Portlist\n1=no header\n[Portlist] trailing ]\n2=yes\n",   // an unclosed header is a line
        "\t[Portlist]\t\r\n\v8\f=\t'q'\t\r\n\r\n",                  // blanks of every kind
        "[Ports]\n1=other name\n",
        "[Portlist]\n1=a\r\r\n2=b\n",                               // a stray CR stays in the value
    };
    for (const QByteArray& bytes : cases) {
        const QList<IniDocument::Entry> want = IniDocument::parse(bytes).entries("Portlist");
        const QList<IniDocument::Entry> got = scanned(bytes, "Portlist");
        ASSERT_EQ(got.size(), want.size()) << bytes.toStdString();
        for (qsizetype i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].key, want[i].key) << bytes.toStdString();
            EXPECT_EQ(got[i].rawValue, want[i].rawValue) << bytes.toStdString();
            EXPECT_EQ(cookedView(got[i].rawValue).toByteArray(), cookValue(want[i].rawValue));
        }
    }
}

} // namespace
} // namespace pultora::ini
