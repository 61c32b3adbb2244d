#pragma once
// The hook through which the game asks the store for a rating. Desktop builds
// have no store to ask; the request is counted so that the flow can be checked.

namespace Helpers::Utils {

class RatingHelper {
public:
    static void OnRateClicked();
    static int RequestCount();
    static void ResetCount();
};

} // namespace Helpers::Utils
