#pragma once
// SDL's rumble as the haptics seam's device: the first haptic device with
// rumble, else the first game controller with rumble; null when there is none
// (the seam's null device then stays in use).

#include <Engine/Sdk/Haptics.h>
#include <memory>

namespace Engine {
std::unique_ptr<Sdk::HapticDevice> OpenSdlHapticDevice();
}
