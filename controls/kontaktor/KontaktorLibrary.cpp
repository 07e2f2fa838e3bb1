// The KuvKontaktor control library: the plugin that creates the contact control.
#include "controls/kontaktor/OutlookContact.h"
#include "platform/com/ComLibrary.h"

class KontaktorLibrary : public QObject, public ComLibrary {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ComLibrary_iid FILE "KuvKontaktor.json")
    Q_INTERFACES(ComLibrary)
public:
    // The parent widget, when there is one, owns the new control. An unknown program id gives
    // null.
    QObject* createInstance(const QString& progId, QWidget* parent) override
    {
        // Program ids are compared without regard to case, so "kontaktor.outlookcontact" finds the
        // control too.
        if (progId.compare(QLatin1String("Kontaktor.OutlookContact"), Qt::CaseInsensitive) == 0)
            return new OutlookContact(parent);
        return nullptr;
    }
};

#include "KontaktorLibrary.moc"
