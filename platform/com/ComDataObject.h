#pragma once
// The data object of a drag and drop: the data being dragged, by clipboard
// format number. Wraps the QMimeData of a Qt drag (borrowed while a drop is
// delivered, owned while the control builds an outgoing drag).
// Formats: 1 text, 2 bitmap, 8 device-independent bitmap, 15 file list,
// -16639 rich text.
#include <QMimeData>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <functional>

class ComDataObject : public QObject {
    Q_OBJECT
public:
    enum Format { CFText = 1, CFBitmap = 2, CFDIB = 8, CFFiles = 15, CFRTF = -16639 };
    Q_ENUM(Format)

    // An empty object that owns its data.
    explicit ComDataObject(QObject* parent = nullptr);
    // A view of someone else's data (a drop): read only unless writable.
    explicit ComDataObject(const QMimeData* borrowed, QObject* parent = nullptr);
    ~ComDataObject() override;

    // Removes every format (owned data only).
    Q_INVOKABLE void Clear();
    // The data in one format; invalid when it is not there.
    Q_INVOKABLE QVariant GetData(int format) const;
    // Whether the data is there in that format.
    Q_INVOKABLE bool GetFormat(int format) const;
    // Puts data in one format (owned data only). Text for 1 and -16639, a
    // QImage or QPixmap for 2 and 8, a QStringList of paths for 15. Without a
    // value it only promises the format: the data is asked for (the request
    // handler) when a drop target first reads it.
    Q_INVOKABLE void SetData(const QVariant& value, int format);
    // The file list (format 15).
    Q_INVOKABLE QStringList Files() const;

    // Called when promised data is read, with the format; it is expected to
    // SetData the real value (the source's OLESetData).
    void setRequestHandler(std::function<void(int format)> handler) { m_request = std::move(handler); }

    const QMimeData* mimeData() const;
    // Hands the owned data to a QDrag (which takes ownership); the object keeps a view.
    QMimeData* releaseMimeData();

private:
    class PromisingMimeData;
    void request(int format);
    QMimeData* m_owned = nullptr;
    std::function<void(int)> m_request;
    QPointer<const QMimeData> m_view;
};
