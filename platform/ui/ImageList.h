#pragma once
// An ordered list of small pictures, found by 0-based number or by key.
#include <QByteArray>
#include <QIcon>
#include <QList>
#include <QPixmap>

namespace pultora::ui {

class ImageList {
public:
    explicit ImageList(QSize imageSize = QSize(16, 16)) : m_size(imageSize) {}

    QSize imageSize() const { return m_size; }
    int count() const { return int(m_images.size()); }
    void add(const QPixmap& picture, const QByteArray& key = QByteArray());
    void add(const QIcon& picture, const QByteArray& key = QByteArray());

    // An absent number or key gives a null icon.
    QIcon icon(int index) const;
    QIcon icon(const QByteArray& key) const;
    bool hasKey(const QByteArray& key) const { return indexOf(key) >= 0; }
    int indexOf(const QByteArray& key) const;

private:
    struct Entry { QByteArray key; QIcon icon; };
    QSize m_size;
    QList<Entry> m_images;
};

} // namespace pultora::ui
