/*
 * Applies the ad, reachability and SDK log options to process-wide state; an ads name that matches
 * no policy leaves the current one in force.
 */
#include "SdkOptions.h"

#include "services/EditorAds.h"

#include <Engine/Platform/Platform.h>
#include <Engine/Sdk/SdkLog.h>

namespace HallPass {

bool ApplySdkOptions(const Options& options, bool headless, std::string& error) {
    if (auto policy = Helpers::Ads::EditorAds::PolicyFromName(options.ads))
        Helpers::Ads::EditorAds::SetPolicy(*policy);
    if (headless)
        Engine::Platform::SetReachabilityOverride(
            [] { return Engine::NetworkReachability::ViaLocalAreaNetwork; });
    // Opened last, so a failure returns with the settings above already applied.
    if (!options.sdkLog.empty() && !Engine::Sdk::SdkLog::Instance().OpenFile(options.sdkLog, &error))
        return false;
    return true;
}

} // namespace HallPass
