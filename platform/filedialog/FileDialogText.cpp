/*
 * Converts between the "|" and NUL forms of dialog texts and tests file names against wildcard
 * patterns; each function works on its arguments alone.
 */
#include "platform/filedialog/FileDialogText.h"

#include <QRegularExpression>

namespace pultora::filedialog {

QString MakeFilterString(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('|'), QChar(u'\0'));
    while (!out.endsWith(QStringLiteral(u"\0\0")))
        out += QChar(u'\0');
    return out;
}

QString TrimNullChars(const QString& text)
{
    // The pair is looked for first: "dir\0a\0b\0\0" becomes "dir a b", while a search for a single
    // NUL would stop at "dir".
    const int pair = int(text.indexOf(QStringLiteral(u"\0\0")));
    if (pair >= 0) {
        QString head = text.left(pair);
        head.replace(QChar(u'\0'), QLatin1Char(' '));
        return head;
    }
    const int nul = int(text.indexOf(QChar(u'\0')));
    return nul >= 0 ? text.left(nul) : text;
}

QList<QPair<QString, QString>> FilterPairs(const QString& filter)
{
    QList<QPair<QString, QString>> pairs;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // "A|*.a|B" splits into three parts; the loop ends at i = 2, so B, which has no pattern, is
    // dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (!parts[i + 1].isEmpty())
            pairs.append({parts[i], parts[i + 1]});
    }
    return pairs;
}

bool MatchesPattern(const QString& name, const QString& patterns)
{
    for (const QString& p : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString pattern = p.trimmed();
        if (pattern.isEmpty())
            continue;
        // "*.*" is every file, also one without a dot, as the common dialogs treat it.
        if (pattern == QLatin1String("*.*"))
            return true;
        // fromWildcard anchors the expression, so a pattern must cover the whole name: "*.adb"
        // does not match "VF.adb.bak".
        const QRegularExpression rx = QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive);
        if (rx.match(name).hasMatch())
            return true;
    }
    return false;
}

}
