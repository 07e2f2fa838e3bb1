// The keyring module's entry point (KeychainModule.h).
#include "platform/settings/KeychainModule.h"
#include "platform/settings/SecretServiceStore.h"

#include <QtGlobal>
#include <type_traits>

extern "C" Q_DECL_EXPORT pultora::CredentialStore* pultora_keychain_store(int version, const QString& service,
                                                                          int timeoutMs)
{
    if (version != pultora::keychain::kModuleVersion)
        return nullptr;
    return new pultora::SecretServiceStore(service, timeoutMs);
}

// A change of the factory's type must show here, not as a wrong call at run time.
static_assert(std::is_same_v<decltype(&pultora_keychain_store), pultora::keychain::Factory>);
