// Build tool: draws the main window's first-paint pictures (WindowPictures)
// and writes their pixels as a source file for PreparedPictures.
// PrepareWindowPictures OUTPUT.cpp
#include "console/window/WindowPictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

// Draws every picture into one list, turns the list into C++ source text in memory, and writes the
// file in one go at the end. Returns 0 on success, 1 when the file cannot be written and 2 for a
// wrong argument count, so a build can stop on failure.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen"); // drawn without a display
    QGuiApplication app(argc, argv);
    using namespace pultora::pictures;
    // The order is a contract with the offsets in PreparedPictures.cpp: display keys at 0 to 2,
    // indicators at 3 to 12, do-not-disturb at 13 and brand at 14.
    QList<QPixmap> all;
    for (int i = 0; i < 3; ++i)
        all << displayKeyPicture(i);
    for (int i = 0; i < 10; ++i)
        all << indicatorPicture(i);
    all << doNotDisturbPicture() << brandPicture(kBrandSize);

    // The generated source must include the header: its extern declarations give the const table
    // and count external linkage, which constants at namespace scope lack by default.
    QByteArray out = "// Written by PrepareWindowPictures when the program is built.\n"
                     "#include \"console/window/PreparedPictures.h\"\n\n"
                     "namespace pultora::pictures {\nnamespace {\n";
    for (int n = 0; n < all.size(); ++n) {
        // The reader wraps the numbers as this very format, so both sides must change together.
        const QImage image = all[n].toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        out += "const unsigned int p" + QByteArray::number(n) + "[] = {";
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            out += "\n";
            // Writes exactly width values per row without padding, which lets the reader use width
            // * 4 as its row length.
            for (int x = 0; x < image.width(); ++x)
                out += "0x" + QByteArray::number(row[x], 16) + "u,";
        }
        out += "\n};\n";
    }
    out += "} // namespace\n\nconst PreparedPicture kPreparedPictures[] = {\n";
    // The table comes after the arrays because its entries refer to them by name, p0 to p14.
    for (int n = 0; n < all.size(); ++n)
        out += "    {" + QByteArray::number(all[n].width()) + ", " + QByteArray::number(all[n].height()) + ", p"
            + QByteArray::number(n) + "},\n";
    out += "};\nconst int kPreparedPictureCount = " + QByteArray::number(all.size())
        + ";\n\n} // namespace pultora::pictures\n";

    QFile f(QString::fromLocal8Bit(argv[1]));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(out) != out.size()) {
        std::fprintf(stderr, "PrepareWindowPictures: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
