#include "platform/com/ComDataObject.h"

#include <QImage>
#include <QPixmap>
#include <QUrl>

ComDataObject::ComDataObject(QObject* parent) : QObject(parent), m_owned(new QMimeData), m_view(m_owned) {}

ComDataObject::ComDataObject(const QMimeData* borrowed, QObject* parent) : QObject(parent), m_view(borrowed) {}

ComDataObject::~ComDataObject() { delete m_owned; }

const QMimeData* ComDataObject::mimeData() const { return m_view; }

QMimeData* ComDataObject::releaseMimeData()
{
    QMimeData* d = m_owned;
    m_owned = nullptr;
    return d;
}

void ComDataObject::Clear()
{
    if (m_owned)
        m_owned->clear();
}

bool ComDataObject::GetFormat(int format) const
{
    const QMimeData* d = m_view;
    if (!d)
        return false;
    switch (format) {
    case CFText: return d->hasText();
    case CFBitmap:
    case CFDIB: return d->hasImage();
    case CFFiles: return d->hasUrls();
    case CFRTF: return d->hasFormat(QStringLiteral("text/rtf"));
    default: return false;
    }
}

QVariant ComDataObject::GetData(int format) const
{
    const QMimeData* d = m_view;
    if (!d || !GetFormat(format))
        return QVariant();
    switch (format) {
    case CFText: return d->text();
    case CFBitmap:
    case CFDIB: return d->imageData();
    case CFFiles: return Files();
    case CFRTF: return QString::fromUtf8(d->data(QStringLiteral("text/rtf")));
    default: return QVariant();
    }
}

void ComDataObject::SetData(const QVariant& value, int format)
{
    if (!m_owned)
        return;
    switch (format) {
    case CFText: m_owned->setText(value.toString()); break;
    case CFBitmap:
    case CFDIB:
        if (value.metaType().id() == QMetaType::QPixmap)
            m_owned->setImageData(value.value<QPixmap>().toImage());
        else
            m_owned->setImageData(value.value<QImage>());
        break;
    case CFFiles: {
        QList<QUrl> urls;
        for (const QString& f : value.toStringList())
            urls << QUrl::fromLocalFile(f);
        m_owned->setUrls(urls);
        break;
    }
    case CFRTF: m_owned->setData(QStringLiteral("text/rtf"), value.toString().toUtf8()); break;
    default: break;
    }
}

QStringList ComDataObject::Files() const
{
    QStringList files;
    const QMimeData* d = m_view;
    if (!d)
        return files;
    for (const QUrl& u : d->urls()) {
        if (u.isLocalFile())
            files << u.toLocalFile();
    }
    return files;
}
