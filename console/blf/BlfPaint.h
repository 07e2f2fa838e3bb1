#pragma once
// The one rule that turns a line state into what a control shows: the state's
// colour as its background, or for the received-info mark and the colours of
// forwarding and do-not-disturb the indicator's picture on the idle colour.
#include <QtGlobal>

namespace pultora {

struct BlfColors;

struct BlfPaint {
    enum class Picture { None, ReceivedInfo, Forwarded, DoNotDisturb };
    Picture picture = Picture::None;
    quint32 backColor = 0;
    bool operator==(const BlfPaint& o) const { return picture == o.picture && backColor == o.backColor; }
};

// The colour a state selects (idle for every state without one of its own).
quint32 stateColor(const BlfColors& colors, int state);
BlfPaint paintOf(const BlfColors& colors, int state);

} // namespace pultora
