#pragma once
// Forward declarations of the virtual-camera module.

namespace Engine {

struct CameraState;
struct CameraBlend;
class VirtualCamera;
class CameraBrain;

} // namespace Engine
