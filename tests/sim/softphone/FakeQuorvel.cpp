/*
 * Simulates a softphone control whose calls are logged and can be made to fail by name. When the
 * gatekeeper address set before the start contains a port, a TCP relay carries attendant data both
 * ways in the serial line's framing; otherwise the Inject methods supply states and data. The
 * current state comes from relay events or injection, but after a stop a scripted list, if there
 * is one, takes over and advances with each query.
 */
#include "tests/sim/softphone/FakeQuorvel.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace pultora::sim {

namespace {
QString q(const QByteArray& text) { return QLatin1Char('"') + QString::fromLatin1(text) + QLatin1Char('"'); }
QString n(int v) { return QString::number(v); }
}

FakeQuorvel::FakeQuorvel(QObject* parent) : QObject(parent) {}

FakeQuorvel::~FakeQuorvel() = default;

bool FakeQuorvel::enter(const char* member, const QString& args)
{
    // Logged before the failure is looked up, so failed calls appear too, for example as
    // SetVolume(1,50).
    log_.append(QString::fromLatin1(member) + QLatin1Char('(') + args + QLatin1Char(')'));
    const auto it = failures_.constFind(QByteArray(member));
    if (it == failures_.constEnd())
        return true;
    // The failure stays armed for later calls until FailCall removes it with 0. The false result
    // tells the caller to leave out its effect.
    errors_.raise(ComError::make(*it, QStringLiteral("Simulated failure of ") + QLatin1String(member),
                                 QStringLiteral("QUORVELLib.Quorvel")));
    return false;
}

void FakeQuorvel::SetHalvexInformation(const QByteArray& number, int a, int b, int c, int d, int e, int f)
{
    enter("SetHalvexInformation", QStringList{q(number), n(a), n(b), n(c), n(d), n(e), n(f)}.join(','));
}

void FakeQuorvel::SetSoundDevices(const QByteArray& mixer, const QByteArray& waveOut, const QByteArray& waveIn)
{
    enter("SetSoundDevices", QStringList{q(mixer), q(waveOut), q(waveIn)}.join(','));
}

void FakeQuorvel::SelectUsbDevice(int on) { enter("SelectUsbDevice", n(on)); }

void FakeQuorvel::SetVolume(int device, int volume)
{
    enter("SetVolume", n(device) + QLatin1Char(',') + n(volume));
}

void FakeQuorvel::SetSetupNumber(int number) { enter("SetSetupNumber", n(number)); }

void FakeQuorvel::SetGatekeeperInformation(const QByteArray& product, const QByteArray& address,
                                           const QByteArray& text1, int value1, int value2,
                                           const QByteArray& password, int value3, const QByteArray& text2)
{
    // A failed call keeps the earlier address, which the next start would then use.
    if (enter("SetGatekeeperInformation",
              QStringList{q(product), q(address), q(text1), n(value1), n(value2), q(password), n(value3), q(text2)}
                  .join(',')))
        address_ = address;
}

void FakeQuorvel::SetOwnNumber(const QByteArray& number) { enter("SetOwnNumber", q(number)); }
void FakeQuorvel::SetSetupText(const QByteArray& text) { enter("SetSetupText", q(text)); }

void FakeQuorvel::StartSoftphone()
{
    if (!enter("StartSoftphone", QString()))
        return;
    // Ends the scripted stop states and lets socket errors be reported again.
    stopping_ = false;
    const int colon = address_.lastIndexOf(':');
    if (colon <= 0 || relay_)
        return;   // no simulated system to reach: the test reports the states
    relay_ = new QTcpSocket(this);
    connect(relay_, &QTcpSocket::connected, this, [this] { InjectState(3); });
    connect(relay_, &QTcpSocket::readyRead, this, &FakeQuorvel::relayRead);
    connect(relay_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        if (!stopping_)
            InjectState(-4, int(e));
    });
    // QHostAddress does no name lookup, so the part before the last colon must be a numeric
    // address.
    relay_->connectToHost(QHostAddress(QString::fromLatin1(address_.left(colon))),
                          quint16(address_.mid(colon + 1).toUInt()));
}

void FakeQuorvel::StopSoftphone()
{
    if (!enter("StopSoftphone", QString()))
        return;
    stopping_ = true;
    if (relay_) {
        // Leave gracefully: what was sent last (the attendant end) still goes out.
        QTcpSocket* s = relay_;
        // Clearing the member first lets a new start open its own relay while the old socket is
        // still closing. Without a parent, that socket also survives this object long enough to
        // send its last bytes.
        relay_ = nullptr;
        s->disconnect(this);
        s->setParent(nullptr);
        connect(s, &QAbstractSocket::disconnected, s, &QObject::deleteLater);
        s->disconnectFromHost();
        // A socket that is already unconnected emits no further disconnected signal, so it is
        // deleted here. A second deleteLater does no harm.
        if (s->state() == QAbstractSocket::UnconnectedState)
            s->deleteLater();
    }
    if (stopStates_.isEmpty())
        state_ = 0;
}

int FakeQuorvel::RegistrationState()
{
    if (stopping_ && !stopStates_.isEmpty()) {
        // Each query takes the next state and the last one repeats: 2, 1, 0 reads as 2, 1, 0, 0
        // and so on.
        state_ = stopStates_.size() > 1 ? stopStates_.takeFirst() : stopStates_.first();
    }
    return state_;
}

void FakeQuorvel::SendAttendantData(const QByteArray& data, int length)
{
    if (!enter("SendAttendantData", QString::fromLatin1(data.toHex(' ')) + QLatin1Char(',') + n(length)))
        return;
    // The log holds the data as given, but only the first length bytes are kept and sent.
    const QByteArray message = data.left(length);
    sent_.append(message);
    if (relay_ && relay_->state() == QAbstractSocket::ConnectedState)
        relay_->write(simFrame(QByteArray(1, '\xBD') + message));
}

void FakeQuorvel::relayRead()
{
    for (const QByteArray& body : deframer_.take(relay_->readAll()))
        emit DataReceived(body, 0);
}

QVariantList FakeQuorvel::Sent() const
{
    QVariantList out;
    for (const QByteArray& m : sent_)
        out.append(m);
    return out;
}

void FakeQuorvel::FailCall(const QByteArray& member, int number)
{
    if (number == 0)
        failures_.remove(member);
    else
        failures_.insert(member, number);
}

void FakeQuorvel::InjectState(int state, int cause)
{
    // Stored before the signal, so a handler that queries the state finds the new one unless a
    // stop script is running.
    state_ = state;
    cause_ = cause;
    emit StateChanged(state);
}

void FakeQuorvel::InjectData(const QByteArray& data)
{
    emit DataReceived(data, 0);
}

void FakeQuorvel::SetStopStates(const QVariantList& states)
{
    stopStates_.clear();
    for (const QVariant& v : states)
        stopStates_.append(v.toInt());
}

}  // namespace pultora::sim
