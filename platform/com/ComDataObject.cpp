/*
 * Translates clipboard format numbers to MIME types and stores or reads the values in a QMimeData.
 * SetData without a value records a promise in PromisingMimeData; the first read of that MIME type
 * goes through retrieveData to request, whose handler is expected to call SetData before the read
 * finishes. Reads and writes go through m_view, while m_owned tracks just who must delete the
 * data, so writing still works after releaseMimeData.
 */
#include "platform/com/ComDataObject.h"

#include <QImage>
#include <QPixmap>
#include <QUrl>

namespace {

QString mimeOf(int format)
{
    switch (format) {
    case ComDataObject::CFText: return QStringLiteral("text/plain");
    case ComDataObject::CFBitmap:
    case ComDataObject::CFDIB: return QStringLiteral("application/x-qt-image");
    case ComDataObject::CFFiles: return QStringLiteral("text/uri-list");
    case ComDataObject::CFRTF: return QStringLiteral("text/rtf");
    default: return QString();
    }
}

int formatOf(const QString& mime)
{
    // CFDIB is left out because it shares its MIME type with CFBitmap: a promise made as 8 is
    // requested as 2.
    for (int f : {ComDataObject::CFText, ComDataObject::CFBitmap, ComDataObject::CFFiles, ComDataObject::CFRTF}) {
        if (mimeOf(f) == mime)
            return f;
    }
    if (mime.startsWith(QLatin1String("image/")))
        return ComDataObject::CFBitmap;
    return 0;
}

} // namespace

// Mime data that lists promised formats and asks for them when first read.
class ComDataObject::PromisingMimeData : public QMimeData {
public:
    explicit PromisingMimeData(ComDataObject* owner) : m_owner(owner) {}
    QStringList promised;
    QPointer<ComDataObject> m_owner;

    bool hasFormat(const QString& mime) const override
    {
        return promised.contains(mime) || QMimeData::hasFormat(mime);
    }
    QStringList formats() const override
    {
        // A format can hold an old value and a new promise at once, so promised names are merged
        // without duplicates.
        QStringList f = QMimeData::formats();
        for (const QString& p : promised) {
            if (!f.contains(p))
                f << p;
        }
        return f;
    }

protected:
    QVariant retrieveData(const QString& mime, QMetaType type) const override
    {
        auto* self = const_cast<PromisingMimeData*>(this);
        // The promise is dropped before the request, so a handler that reads the same format does
        // not trigger itself again. The mime data can outlive its owner during a drag; m_owner is
        // then null and the read returns whatever is stored.
        if (self->promised.removeAll(mime) > 0 && m_owner)
            m_owner->request(formatOf(mime));
        return QMimeData::retrieveData(mime, type);
    }
};

// m_view is initialised from m_owned, which relies on m_owned being declared first.
ComDataObject::ComDataObject(QObject* parent)
    : QObject(parent), m_owned(new PromisingMimeData(this)), m_view(m_owned)
{
}

void ComDataObject::request(int format)
{
    if (m_request)
        m_request(format);
}

ComDataObject::ComDataObject(const QMimeData* borrowed, QObject* parent) : QObject(parent), m_view(borrowed) {}

ComDataObject::~ComDataObject() { delete m_owned; }

const QMimeData* ComDataObject::mimeData() const { return m_view; }

QMimeData* ComDataObject::releaseMimeData()
{
    QMimeData* d = m_owned;
    // Ownership leaves here, so the destructor deletes nothing and a second call returns null.
    m_owned = nullptr;
    return d;
}

void ComDataObject::Clear()
{
    auto* target = dynamic_cast<PromisingMimeData*>(const_cast<QMimeData*>(m_view.data()));
    // A view may hold another object's PromisingMimeData, so the cast alone does not prove
    // ownership.
    if (target && target->m_owner == this) {
        target->promised.clear();
        target->clear();
    }
}

// A promised format counts as present, and asking does not fetch it.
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
    // The data may already belong to a drag: write into whatever is viewed, if it is ours.
    auto* target = dynamic_cast<PromisingMimeData*>(const_cast<QMimeData*>(m_view.data()));
    if (!target || target->m_owner != this)
        return;
    const QString mime = mimeOf(format);
    // Promising keeps any value already stored; it is returned if the handler supplies none.
    if (!value.isValid()) {
        if (!mime.isEmpty() && !target->promised.contains(mime))
            target->promised << mime;
        return;
    }
    target->promised.removeAll(mime);
    switch (format) {
    case CFText: target->setText(value.toString()); break;
    case CFBitmap:
    case CFDIB:
        // Pixmaps are stored as QImage, so GetData returns a QImage for either input.
        if (value.metaType().id() == QMetaType::QPixmap)
            target->setImageData(value.value<QPixmap>().toImage());
        else
            target->setImageData(value.value<QImage>());
        break;
    case CFFiles: {
        QList<QUrl> urls;
        for (const QString& f : value.toStringList())
            urls << QUrl::fromLocalFile(f);
        target->setUrls(urls);
        break;
    }
    case CFRTF: target->setData(QStringLiteral("text/rtf"), value.toString().toUtf8()); break;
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
        // Remote URLs are skipped, so the list can be empty although GetFormat(15) is true.
        if (u.isLocalFile())
            files << u.toLocalFile();
    }
    return files;
}
