#include "console/links/SerialSoftphoneLinks.h"

#include "console/protocol/Comm.h"
#include "console/links/SystemInterface.h"
#include "platform/softphone/Softphone.h"

namespace pultora {

SerialSoftphoneLinks::SerialSoftphoneLinks(ConsoleCore& core, Comm& comm, SystemInterface& life,
                                           ComRegistry& registry, SerialPortMap ports,
                                           SoftphoneLink::SoundDevices sound, QObject* parent)
    : QObject(parent),
      comm_(comm),
      life_(&life),
      kuvcts1_(ports),
      kuvcts2_(ports),
      serial_(core, life, kuvcts1_, kuvcts2_),
      softphone_(core, life, [&registry](ComError* e) { return Softphone::create(registry, e); },
                 std::move(sound))
{
    life.SetSerialLink(&serial_);
    // The softphone port exists for the whole run, as the object variable
    // did; without a softphone object a send is an error record.
    comm_.ports.Sonavo = &softphone_;
}

SerialSoftphoneLinks::~SerialSoftphoneLinks()
{
    if (life_)
        life_->SetSerialLink(nullptr);
    if (comm_.ports.Sonavo == &softphone_)
        comm_.ports.Sonavo = nullptr;
}

}  // namespace pultora
