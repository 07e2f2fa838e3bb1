#include "platform/ui/TitleRoom.h"

#include <QFontMetrics>

#include <algorithm>

namespace pultora::ui {
namespace {
// Icon, iconify, maximise and close: openbox's default layout of the title
// bar; other window managers draw no more.
constexpr int kButtons = 4;
// Around each button and the label, and the frame's edges on both sides.
constexpr int kButtonPadding = 6;
constexpr int kEdges = 24;
} // namespace

QFont windowTitleFont(const QFont& font)
{
    QFont f(QStringLiteral("Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(true);
    f.setPointSizeF(std::max(font.pointSizeF(), 10.0));
    return f;
}

int titleRoom(const QString& title, const QFont& font)
{
    const QFontMetrics fm(windowTitleFont(font));
    const int barHeight = fm.height() + kButtonPadding;
    return fm.horizontalAdvance(title) + kButtons * (barHeight + kButtonPadding) + kEdges;
}

} // namespace pultora::ui
