#include "services/HapticManager.h"

namespace Game::Managers {
namespace {
// The latest requests only: a long run must not grow the record without end.
constexpr std::size_t RequestLimit = 256;
struct BoundedRequests : std::vector<HapticRequest> {
    void push_back(HapticRequest r) {
        if (size() >= RequestLimit)
            erase(begin());
        std::vector<HapticRequest>::push_back(r);
    }
};
BoundedRequests& Log() {
    static BoundedRequests requests;
    return requests;
}
} // namespace

std::string_view HapticKindName(HapticKind kind) {
    switch (kind) {
    case HapticKind::Selection:
        return "Selection";
    case HapticKind::LightImpact:
        return "LightImpact";
    case HapticKind::MediumImpact:
        return "MediumImpact";
    case HapticKind::HeavyImpact:
        return "HeavyImpact";
    case HapticKind::Warning:
        return "Warning";
    case HapticKind::Continuous:
        return "Continuous";
    case HapticKind::StopContinuous:
        return "StopContinuous";
    }
    return "Unknown";
}

void HapticManager::Selection() {
    Log().push_back({HapticKind::Selection});
}
void HapticManager::LightImpact(float duration, bool continuous) {
    Log().push_back({HapticKind::LightImpact, duration, continuous});
}
void HapticManager::MediumImpact() {
    Log().push_back({HapticKind::MediumImpact});
}
void HapticManager::HeavyImpact() {
    Log().push_back({HapticKind::HeavyImpact});
}
void HapticManager::Warning() {
    Log().push_back({HapticKind::Warning});
}
void HapticManager::PlayContinuous(float duration, HapticKind fallback) {
    Log().push_back({HapticKind::Continuous, duration, true, fallback});
}
void HapticManager::StopContinuous() {
    Log().push_back({HapticKind::StopContinuous});
}

const std::vector<HapticRequest>& HapticManager::Requests() {
    return Log();
}
void HapticManager::ClearRequests() {
    Log().clear();
}

} // namespace Game::Managers
