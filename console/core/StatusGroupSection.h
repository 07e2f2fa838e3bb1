#pragma once
// Where a status group keeps its members: the nested section "Group\<name>\"
// of the settings store. The settings dialog writes it, the group status
// display reads it; both go through this one function so that they agree.
#include <QByteArray>

namespace pultora {

inline constexpr int kStatusGroupMembers = 25;

// The member section of a group. A backslash in the name would open a further
// nesting level (and a delete of group "a" would take group "a\b" with it),
// so "\" and the characters a section header cannot hold are written as "%"
// and two hex digits; names without them keep their plain spelling. An empty
// name has no member section: the answer is empty, never "Group" itself.
QByteArray StatusGroupSection(const QByteArray& name);

} // namespace pultora
