/*
 * Answers two device queries by asking the engine's platform layer on each call, without keeping
 * the result.
 */
#include "foundation/ZephUtils.h"

#include <Engine/Platform/Platform.h>

namespace Helpers::Utils {

bool ZephUtils::HasInternetConnection() {
    return Engine::Platform::InternetReachability() != Engine::NetworkReachability::NotReachable;
}

std::string ZephUtils::GetDeviceId() {
    return Engine::Platform::DeviceIdentifier();
}

} // namespace Helpers::Utils
