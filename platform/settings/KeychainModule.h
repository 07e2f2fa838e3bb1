#pragma once
// The one entry point of the keyring module (libPultoraKeychain.so), which
// the program opens only when a password is first read, written or removed:
// QtKeychain and the D-Bus libraries it brings stay out of every start.
#include "platform/settings/CredentialStore.h"

namespace pultora::keychain {

// Raised whenever the store's class or this call changes, so that a module
// from another build is refused instead of called the wrong way.
constexpr int kModuleVersion = 2;
constexpr const char kFactoryName[] = "pultora_keychain_store";

// Returns a new store on the Secret Service, owned by the caller, or null
// when `version` is not kModuleVersion.
using Factory = CredentialStore* (*)(int version, const QString& service, int timeoutMs);

} // namespace pultora::keychain
