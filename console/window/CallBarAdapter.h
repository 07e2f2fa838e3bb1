/*
 * Lets code written against the CallBar interface work on a ui::KuvListBox without knowing the
 * widget's type; the adapter's only state is a reference to that widget.
 */
#pragma once
// The call bar widget as the console core's call bar.
#include "console/core/CallBar.h"

namespace pultora {
namespace ui {
// A declaration is enough for a reference, so users of this header do not depend on the widget's
// own.
class KuvListBox;
}

class CallBarAdapter : public CallBar {
public:
    explicit CallBarAdapter(ui::KuvListBox& bar) : m_bar(bar) {}

    int groupNumber(const QByteArray& key) const override;
    bool setGroupHeader(int group, const QByteArray& header) override;
    QByteArray groupHeader(int group) const override;
    bool openGroup(int group, bool open) override;
    QByteArray groupKey(int group) const override;
    int entryCount(int group) const override;
    bool addEntry(int group, const QByteArray& key, const QString& text, int icon) override;
    bool removeEntry(int group, int entry) override;
    int findEntry(int group, const QByteArray& key) const override;
    QByteArray entryKey(int group, int entry) const override;
    QString entryText(int group, int entry) const override;
    void refresh() override;

private:
    // Not owned: the widget must outlive the adapter.
    ui::KuvListBox& m_bar;
};

} // namespace pultora
