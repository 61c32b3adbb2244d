#include "services/RatingHelper.h"

#include "foundation/LogManager.h"

namespace Helpers::Utils {
namespace {
int g_requests = 0;
}

void RatingHelper::OnRateClicked() {
    ++g_requests;
    LogSystem::LogManager::LogFor<RatingHelper>("Store rating requested");
}

int RatingHelper::RequestCount() { return g_requests; }
void RatingHelper::ResetCount() { g_requests = 0; }

} // namespace Helpers::Utils
