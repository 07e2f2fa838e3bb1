/*
 * Keeps icons in the order they were added and finds them by linear search; entries only go on at
 * the end, so a number once given stays valid.
 */
#include "platform/ui/ImageList.h"

namespace pultora::ui {

void ImageList::add(const QPixmap& picture, const QByteArray& key)
{
    m_images.append({key, QIcon(picture)});
}

void ImageList::add(const QIcon& picture, const QByteArray& key)
{
    m_images.append({key, picture});
}

QIcon ImageList::icon(int index) const
{
    if (index < 0 || index >= m_images.size())
        return QIcon();
    return m_images[index].icon;
}

QIcon ImageList::icon(const QByteArray& key) const
{
    const int i = indexOf(key);
    return i < 0 ? QIcon() : m_images[i].icon;
}

// An empty key marks a picture added without one and never matches; of duplicate keys the first
// added wins.
int ImageList::indexOf(const QByteArray& key) const
{
    if (key.isEmpty())
        return -1;
    for (int i = 0; i < m_images.size(); ++i)
        if (m_images[i].key == key)
            return i;
    return -1;
}

} // namespace pultora::ui
