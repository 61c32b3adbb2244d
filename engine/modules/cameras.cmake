# Virtual cameras: follow and aim with damping, and a brain on the real camera
# that blends between them, with a global blend-override hook.
hallpass_module(engine_cameras
  SOURCES
    src/Cameras/CameraBlend.cpp
    src/Cameras/VirtualCamera.cpp
    src/Cameras/CameraBrain.cpp
    src/Cameras/CameraSystem.cpp
  PUBLIC_DEPS engine_core)
