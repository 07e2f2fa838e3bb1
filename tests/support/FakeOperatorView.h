#pragma once
// The one stand-in for the main window as the attendant protocol and the
// links show on it: it keeps every status line, indicator, pointer change and
// menu caption it is given; the title and the toolbar's place are the test's.
#include "console/protocol/OperatorView.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <array>
#include <optional>

namespace pultora::testing {

class FakeOperatorView : public OperatorView {
public:
    std::array<int, 10> pics{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}; // -1 never set
    QList<QByteArray> status;
    QList<bool> pointer;   // every change, in order
    bool busy = false;     // the pointer now
    QMap<QByteArray, QByteArray> menuCaptions;
    QByteArray title = "Pultora 2.0";
    std::optional<TwipsRect> toolbar;

    void SetStatusB(const QByteArray& text) override { status.append(text); }
    void SetLmPic(int index, bool visible) override { pics.at(size_t(index)) = visible ? 1 : 0; }
    void SetBusyPointer(bool on) override
    {
        pointer.append(on);
        busy = on;
    }
    QByteArray MainTitle() const override { return title; }
    void SetMenuCaption(const QByteArray& key, const QByteArray& caption) override { menuCaptions[key] = caption; }
    std::optional<TwipsRect> ToolbarGeometry() const override { return toolbar; }
};

} // namespace pultora::testing
