#pragma once
// The hook through which the game asks the store for a rating. The Android
// build does nothing with it; desktop builds have no store to ask, so the
// request is logged and counted, so that the flow can be checked.

namespace Helpers::Utils {

class RatingHelper {
public:
    static void OnRateClicked();
    static int RequestCount();
    static void ResetCount();
};

} // namespace Helpers::Utils
