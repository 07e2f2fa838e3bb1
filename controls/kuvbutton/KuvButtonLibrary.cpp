// The KuvButton control library: the plugin that creates its one class.
#include "controls/kuvbutton/KuvButtonControl.h"
#include "platform/com/ComLibrary.h"

class KuvButtonLibrary : public QObject, public ComLibrary {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ComLibrary_iid FILE "KuvButton.json")
    Q_INTERFACES(ComLibrary)
public:
    QObject* createInstance(const QString& progId, QWidget* parent) override
    {
        if (progId.compare(QLatin1String(kuvbutton::kProgId), Qt::CaseInsensitive) == 0)
            return new KuvButtonControl(parent);
        return nullptr;
    }
};

#include "KuvButtonLibrary.moc"
