// The fake softphone as a component library of its own folder.
#include "platform/com/ComLibrary.h"
#include "tests/sim/softphone/FakeQuorvel.h"

#include <QObject>

namespace pultora::sim {

class FakeQuorvelLibrary : public QObject, public ComLibrary {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ComLibrary_iid FILE "FakeQuorvel.json")
    Q_INTERFACES(ComLibrary)
public:
    QObject* createInstance(const QString& progId, QWidget*) override
    {
        if (progId.compare(QLatin1String("QUORVELLib.Quorvel"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return new FakeQuorvel;
    }
};

}  // namespace pultora::sim

#include "FakeQuorvelLibrary.moc"
