#pragma once
// One local notification of the configuration document ("notification_data").
// The notification manager of this build schedules none of them.

#include "foundation/EnumNames.h"

#include <cstdint>
#include <string>

namespace Game::Config {

// Unit of NotificationData::FireDelay.
enum class FireTimeSettings : std::int32_t {
    Second = 0,
    Minute = 1,
    Hour = 2,
};

struct NotificationData {
    std::string NotificationId; // "notification_id"
    std::string Title;          // "title": title shown
    std::string Body;           // "text": body text shown
    // "fire_time_type", given as its number or its name.
    ::Game::Config::FireTimeSettings FireTimeSettings = ::Game::Config::FireTimeSettings::Second;
    std::int32_t FireDelay = 0; // "fire_delay": delay from scheduling to display, in FireTimeSettings units
};

} // namespace Game::Config

HALLPASS_ENUM_NAMES(Game::Config::FireTimeSettings, {Game::Config::FireTimeSettings::Second, "Second"},
                    {Game::Config::FireTimeSettings::Minute, "Minute"},
                    {Game::Config::FireTimeSettings::Hour, "Hour"})
