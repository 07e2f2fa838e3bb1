#pragma once
// Draws a row of the call bar: its background (the selection's, its own or
// the view's), its icon and its text in one line, cut with "..." where it
// does not fit. A row's picture is kept by what it shows, so a row drawn
// again (the rows a new call moves, the same caller again) is one copy of
// pixels: only a row showing something new lays out and draws its text.
#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace pultora::ui {

class CallBarDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The space before the icon and before and after the text.
    void setMargin(int pixels) { m_margin = pixels; }
    // After a change of the view's font or style: every row is drawn anew.
    void forgetRows() { m_rows.clear(); }

private:
    struct RowKey {
        QString text;
        qint64 icon = 0;     // the icon's cache key; 0 without one
        QRgb background = 0; // as drawn, the selection's included
        QRgb pen = 0;
        QSize size;
        bool bold = false;
        bool operator==(const RowKey& o) const
        {
            return text == o.text && icon == o.icon && background == o.background && pen == o.pen && size == o.size
                && bold == o.bold;
        }
    };
    friend size_t qHash(const RowKey& k, size_t seed) { return qHashMulti(seed, k.text, k.icon, k.background, k.size.width()); }
    QPixmap drawRow(const RowKey& key, const QIcon& icon, const QFont& font, const QStyleOptionViewItem& option) const;

    int m_margin = 3;
    mutable QHash<RowKey, QPixmap> m_rows;
};

} // namespace pultora::ui
