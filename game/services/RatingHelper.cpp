#include "services/RatingHelper.h"

#include "foundation/LogManager.h"

#include <Engine/Platform/Platform.h>

namespace Helpers::Utils {
namespace {
int g_requests = 0;
}

void RatingHelper::OnRateClicked() {
    // The Android build asks the store for nothing; elsewhere the request is logged and counted.
    if (Engine::Platform::Current() == Engine::RuntimePlatform::Android)
        return;
    ++g_requests;
    LogSystem::LogManager::LogFor<RatingHelper>("Store rating requested");
}

int RatingHelper::RequestCount() {
    return g_requests;
}
void RatingHelper::ResetCount() {
    g_requests = 0;
}

} // namespace Helpers::Utils
