/*
 * Defines the single shared s_vSyncCount, which starts at 0.
 */
#include <Engine/Platform/Window/DisplaySettings.h>

namespace Engine {
int DisplaySettings::s_vSyncCount = 0;
}
