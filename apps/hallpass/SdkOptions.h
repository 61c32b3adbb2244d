#pragma once
// The options that set up the advertisement simulator and the SDK seams
// (--ads, --sdk-log), and what headless runs pin for the services to repeat.

#include "Options.h"

#include <string>

namespace HallPass {

// Applies --ads and --sdk-log and, for headless runs, pins network reachability
// (reachable), so that connectivity checks and ad loads do not follow this
// machine. False, with `error` set, when the SDK log cannot be written.
bool ApplySdkOptions(const Options& options, bool headless, std::string& error);

} // namespace HallPass
