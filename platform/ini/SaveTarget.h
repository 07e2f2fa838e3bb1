#pragma once
// The file a save replaces when the path it is given leads through links.
#include <QString>
#include <optional>

namespace pultora::ini {

// The file that opening path reaches, found as the system finds it: a
// relative link is read from the folder its link really lies in, so ".."
// climbs from there and not from the path as written. A path that is no link
// is itself, in its real folder. A link to a file not yet made leads to that
// file. Nothing when the links lead round in a circle or deeper than the
// system follows, or when a folder on the way does not exist.
std::optional<QString> saveTargetOf(const QString& path);

} // namespace pultora::ini
