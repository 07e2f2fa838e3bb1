/*
 * Drives a component object by member name: calls and reads go out through dispatch, and the
 * component's events come back through a sink to be re-emitted as Qt signals. The wrapper releases
 * the component on destruction but holds it through a QPointer, so once the object has been
 * destroyed elsewhere, calls answer kObjectRequired instead of touching it.
 */
#include "platform/softphone/Softphone.h"

#include "platform/com/ComDispatch.h"
#include "platform/com/ComEventSink.h"
#include "platform/com/ComRegistry.h"

namespace pultora {

std::unique_ptr<Softphone> Softphone::create(ComRegistry& registry, ComError* error)
{
    ComError e;
    QObject* object = registry.create(QString::fromLatin1(ProgId), nullptr, &e);
    if (!object) {
        // A null object with no error recorded would read as success to the caller, so
        // kCannotCreate is filled in.
        if (e.ok())
            e = ComError::platform(ComError::kCannotCreate, QString::fromLatin1(ProgId));
        if (error)
            *error = e;
        return nullptr;
    }
    // Reset on success too, so a caller can pass a variable that still holds an earlier failure.
    if (error)
        *error = ComError::none();
    return std::make_unique<Softphone>(object);
}

Softphone::Softphone(QObject* component) : component_(component)
{
    // The callback captures this, so the sink must not outlive the wrapper.
    sink_ = std::make_unique<ComEventSink>(
        component, QStringList{QStringLiteral("DataReceived"), QStringLiteral("StateChanged")},
        [this](const ComEvent& e) { onEvent(e); });
}

Softphone::~Softphone()
{
    // The sink goes first because its callback uses this wrapper, while the component lives on
    // until the event loop carries out the deferred delete.
    sink_.reset();
    // Later, not now: the release may run inside one of the component's own events.
    if (component_)
        component_->deleteLater();
}

// An event with too few arguments is dropped without a signal. DataReceived needs only its data:
// with one argument the signal's second value is 0, with two it is the second argument as an int.
void Softphone::onEvent(const ComEvent& event)
{
    if (event.name == QLatin1String("DataReceived") && event.count() >= 1)
        emit DataReceived(event.value(0).toByteArray(), event.count() > 1 ? event.value(1).toInt() : 0);
    else if (event.name == QLatin1String("StateChanged") && event.count() >= 1)
        emit StateChanged(event.value(0).toInt());
}

ComError Softphone::call(const char* name, const QVariantList& args)
{
    if (!component_)
        return ComError::platform(ComError::kObjectRequired, QStringLiteral("Softphone"));
    return dispatch::call(component_, QString::fromLatin1(name), args);
}

// Writes out only when the read succeeds, so on an error the caller's variable keeps its old
// content; out may be null. A value that does not convert to a number gives 0 with no error.
ComError Softphone::readInt(const char* name, qint32* out)
{
    if (!component_)
        return ComError::platform(ComError::kObjectRequired, QStringLiteral("Softphone"));
    QVariant v;
    const ComError e = dispatch::get(component_, QString::fromLatin1(name), &v);
    if (e.ok() && out)
        *out = v.toInt();
    return e;
}

ComError Softphone::SetHalvexInformation(const QByteArray& ownNumber, qint32 a, qint32 b, qint32 c,
                                         qint32 d, qint32 e, qint32 f)
{
    // The values travel as a plain list without parameter names, so their order here must stay as
    // it is.
    return call("SetHalvexInformation", {ownNumber, a, b, c, d, e, f});
}

ComError Softphone::SetSoundDevices(const QByteArray& mixer, const QByteArray& waveOut,
                                    const QByteArray& waveIn)
{
    return call("SetSoundDevices", {mixer, waveOut, waveIn});
}

ComError Softphone::SelectUsbDevice(qint32 on) { return call("SelectUsbDevice", {on}); }

ComError Softphone::SetVolume(qint32 device, qint32 volume)
{
    return call("SetVolume", {device, volume});
}

ComError Softphone::SetSetupNumber(qint32 number) { return call("SetSetupNumber", {number}); }

ComError Softphone::SetGatekeeperInformation(const QByteArray& product, const QByteArray& address,
                                             const QByteArray& text1, qint32 value1, qint32 value2,
                                             const QByteArray& password, qint32 value3,
                                             const QByteArray& text2)
{
    return call("SetGatekeeperInformation",
                {product, address, text1, value1, value2, password, value3, text2});
}

ComError Softphone::SetOwnNumber(const QByteArray& number) { return call("SetOwnNumber", {number}); }
ComError Softphone::SetSetupText(const QByteArray& text) { return call("SetSetupText", {text}); }
ComError Softphone::StartSoftphone() { return call("StartSoftphone", {}); }
ComError Softphone::StopSoftphone() { return call("StopSoftphone", {}); }
ComError Softphone::RegistrationState(qint32* state) { return readInt("RegistrationState", state); }
ComError Softphone::ErrorCause(qint32* cause) { return readInt("ErrorCause", cause); }

ComError Softphone::SendAttendantData(const QByteArray& data, qint32 length)
{
    // The length is handed on as given, not compared with data.size().
    return call("SendAttendantData", {data, length});
}

}  // namespace pultora
