/*
 * Paints call bar rows from a cache of finished pictures. paint() first reduces a row to a key of
 * what it will show, then looks the key up and calls drawRow() only on a miss. The focus frame is
 * drawn over the picture afterwards and is never part of it.
 */
#include "platform/ui/CallBarDelegate.h"

#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QStyle>

namespace pultora::ui {
namespace {
// The bar holds a few dozen rows at most; more means old calls' rows.
constexpr int kKeptRows = 128;
} // namespace

QPixmap CallBarDelegate::drawRow(const RowKey& key, const QIcon& icon, const QFont& font,
                                 const QStyleOptionViewItem& option) const
{
    const qreal ratio = option.widget ? option.widget->devicePixelRatioF() : 1.0;
    // The pixmap is sized in device pixels but drawn on in logical ones: a 200 x 20 row at ratio 2
    // holds 400 x 40 pixels, while the coordinates below still run to 200 x 20.
    QPixmap row(key.size * ratio);
    row.setDevicePixelRatio(ratio);
    row.fill(QColor::fromRgba(key.background));
    QPainter p(&row);
    int x = m_margin;
    if (!icon.isNull()) {
        const QSize size = option.decorationSize;
        const bool enabled = option.state & QStyle::State_Enabled;
        const bool selected = option.state & QStyle::State_Selected;
        const QPixmap picture = icon.pixmap(size, ratio, enabled ? (selected ? QIcon::Selected : QIcon::Normal)
                                                                 : QIcon::Disabled);
        p.drawPixmap(x, (key.size.height() - size.height()) / 2, picture);
        // The icon has its margin on either side, the text its own.
        x += size.width() + 2 * m_margin;
    }
    // With a margin of 3 and an icon 16 wide, x is 3 + 16 + 6 = 25, so a row 200 wide leaves 200 -
    // 3 - 25 = 172 for the text; without an icon it leaves 194. In a very narrow row this can fall
    // to zero or below, and no text is drawn.
    const int room = key.size.width() - m_margin - x;
    if (!key.text.isEmpty() && room > 0) {
        p.setFont(font);
        p.setPen(QColor::fromRgba(key.pen));
        const QFontMetrics metrics(font);
        p.drawText(QRect(x, 0, room, key.size.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   metrics.elidedText(key.text, Qt::ElideRight, room));
    }
    return row;
}

void CallBarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect r = option.rect;
    const bool enabled = option.state & QStyle::State_Enabled;
    const QPalette::ColorGroup group = !enabled ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Normal
                                                                               : QPalette::Inactive;
    const bool selected = option.state & QStyle::State_Selected;

    RowKey key;
    key.size = r.size();
    QColor background = option.palette.color(group, QPalette::Base);
    if (selected) {
        background = option.palette.color(group, QPalette::Highlight);
    } else {
        // The item's own background counts only while the row is not selected; the highlight
        // replaces it.
        const QVariant own = index.data(Qt::BackgroundRole);
        if (own.canConvert<QBrush>())
            background = qvariant_cast<QBrush>(own).color();
    }
    key.background = background.rgba();
    key.pen = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text).rgba();
    QIcon icon;
    const QVariant decoration = index.data(Qt::DecorationRole);
    if (decoration.canConvert<QIcon>())
        icon = qvariant_cast<QIcon>(decoration);
    key.icon = icon.isNull() ? 0 : icon.cacheKey();
    key.text = index.data(Qt::DisplayRole).toString();
    const QVariant fontValue = index.data(Qt::FontRole);
    // What the item's font leaves unset is taken from the view's font.
    const QFont font = fontValue.isValid() ? qvariant_cast<QFont>(fontValue).resolve(option.font) : option.font;
    key.bold = font.bold();

    auto it = m_rows.constFind(key);
    // A full cache is emptied as a whole rather than row by row. The old iterator is not used
    // after that, since insert() supplies a new one.
    if (it == m_rows.constEnd()) {
        if (m_rows.size() >= kKeptRows)
            m_rows.clear();
        it = m_rows.insert(key, drawRow(key, icon, font, option));
    }
    painter->drawPixmap(r.topLeft(), it.value());

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies just the base part of the option, so focus keeps its own type and version.
        focus.QStyleOption::operator=(option);
        focus.rect = r;
        // Some styles draw the focus frame only when this state is set.
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.backgroundColor = background;
        if (const QWidget* widget = option.widget)
            widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
}

} // namespace pultora::ui
