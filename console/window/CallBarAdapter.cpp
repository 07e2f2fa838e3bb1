/*
 * Forwards each call-bar operation with its arguments unchanged to the widget behind m_bar and
 * hands the result straight back. Nothing is cached or checked on the way, so the numbering of
 * groups and entries and the result for an unknown key are those of ui::KuvListBox.
 */
#include "console/window/CallBarAdapter.h"

#include "platform/ui/KuvListBox.h"

namespace pultora {

int CallBarAdapter::groupNumber(const QByteArray& key) const { return m_bar.groupNumber(key); }
bool CallBarAdapter::setGroupHeader(int group, const QByteArray& header) { return m_bar.setGroupHeader(group, header); }
QByteArray CallBarAdapter::groupHeader(int group) const { return m_bar.groupHeader(group); }
bool CallBarAdapter::openGroup(int group, bool open) { return m_bar.openGroup(group, open); }
QByteArray CallBarAdapter::groupKey(int group) const { return m_bar.groupKey(group); }
int CallBarAdapter::entryCount(int group) const { return m_bar.entryCount(group); }
bool CallBarAdapter::addEntry(int group, const QByteArray& key, const QString& text, int icon)
{
    return m_bar.addEntry(group, key, text, icon);
}
bool CallBarAdapter::removeEntry(int group, int entry) { return m_bar.removeEntry(group, entry); }
int CallBarAdapter::findEntry(int group, const QByteArray& key) const { return m_bar.findEntry(group, key); }
QByteArray CallBarAdapter::entryKey(int group, int entry) const { return m_bar.entryKey(group, entry); }
QString CallBarAdapter::entryText(int group, int entry) const { return m_bar.entryText(group, entry); }
// None of the changing methods above calls this; a caller that makes several changes chooses when
// to ask for it.
void CallBarAdapter::refresh() { m_bar.refresh(); }

} // namespace pultora
