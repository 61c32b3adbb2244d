#include "SdkOptions.h"

#include "services/EditorAds.h"

#include <Engine/Platform/Platform.h>

namespace HallPass {

void ApplySdkOptions(const Options& options, bool headless) {
    if (auto policy = Helpers::Ads::EditorAds::PolicyFromName(options.ads))
        Helpers::Ads::EditorAds::SetPolicy(*policy);
    if (headless)
        Engine::Platform::SetReachabilityOverride([] { return Engine::NetworkReachability::ViaLocalAreaNetwork; });
}

} // namespace HallPass
