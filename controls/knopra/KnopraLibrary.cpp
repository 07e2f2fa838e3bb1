// The Knopra10 control library: the plugin that creates its two classes.
#include "controls/knopra/KnopraButton.h"
#include "controls/knopra/KnopraButtonExtras.h"
#include "platform/com/ComLibrary.h"

// Maps a ProgID to a new object; letter case in the ProgID does not matter.
class KnopraLibrary : public QObject, public ComLibrary {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ComLibrary_iid FILE "Knopra10.json")
    Q_INTERFACES(ComLibrary)
public:
    QObject* createInstance(const QString& progId, QWidget* parent) override
    {
        if (progId.compare(QLatin1String(knopra::kButtonProgId), Qt::CaseInsensitive) == 0)
            return new KnopraButton(parent);
        // The parent is not passed on here, so the caller has to own and delete this object.
        if (progId.compare(QLatin1String(knopra::kExtrasProgId), Qt::CaseInsensitive) == 0)
            return new KnopraButtonExtras;
        // An unknown ProgID yields null, which callers must check.
        return nullptr;
    }
};

#include "KnopraLibrary.moc"
