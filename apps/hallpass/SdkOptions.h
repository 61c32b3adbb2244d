#pragma once
// The options that set up the advertisement simulator and the SDK seams
// (--ads, --sdk-log), and what headless runs pin for the services to repeat.

#include "Options.h"

namespace HallPass {

// Applies --ads and, for headless runs, pins network reachability (reachable),
// so that connectivity checks and ad loads do not follow this machine.
void ApplySdkOptions(const Options& options, bool headless);

} // namespace HallPass
