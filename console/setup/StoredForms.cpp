/*
 * Reads stored byte strings as values for the settings controls. The numeric readers share one
 * path: Val converts the text, whole rounds the result, and a range check returns either the
 * number or nothing.
 */
#include "console/setup/StoredForms.h"

#include "console/core/Conversions.h"

#include <cmath>

namespace pultora::stored {

namespace {

std::optional<double> whole(double v)
{
    // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
    const double r = std::nearbyint(v);
    if (!std::isfinite(r))
        return std::nullopt;
    return r;
}

} // namespace

std::optional<int> listPosition(const QByteArray& value, int count)
{
    const auto r = whole(Val(value));
    // -0.4 rounds to -0.0, which is not below 0 and so gives position 0.
    if (!r || *r < 0 || *r >= count)
        return std::nullopt;
    return static_cast<int>(*r);
}

std::optional<int> keyCountPosition(const QByteArray& value, int rows, int entries)
{
    if (rows <= 0)
        return std::nullopt;
    // With 25 rows, 75 gives 75 / 25 - 1 = 2, the third entry; 0 gives -1 and so nothing.
    const auto r = whole(Val(value) / rows - 1);
    if (!r || *r < 0 || *r >= entries)
        return std::nullopt;
    return static_cast<int>(*r);
}

std::optional<qint64> colour(const QByteArray& value)
{
    const auto r = whole(Val(value));
    if (!r || *r < -2147483648.0 || *r > 4294967295.0)
        return std::nullopt;
    return static_cast<qint64>(*r);
}

std::optional<int> tick(const QByteArray& value)
{
    const auto r = whole(Val(value));
    if (!r || *r < 0 || *r > 2)
        return std::nullopt;
    return static_cast<int>(*r);
}

QByteArray trimBlanks(const QByteArray& text)
{
    int from = 0, to = text.size();
    while (from < to && text[from] == ' ')
        ++from;
    while (to > from && text[to - 1] == ' ')
        --to;
    return text.mid(from, to - from);
}

QString trimBlanksText(const QString& text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == u' ')
        ++from;
    while (to > from && text[to - 1] == u' ')
        --to;
    return text.mid(from, to - from);
}

} // namespace pultora::stored
