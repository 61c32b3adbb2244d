# Animation: key-framed clips on named child paths, animator controllers with
# trigger and integer parameters, events and state behaviours.
hallpass_module(engine_animation
  SOURCES
    src/Animation/AnimationClip.cpp
    src/Animation/AnimatorController.cpp
    src/Animation/Animator.cpp
    src/Animation/AnimationSystem.cpp
  PUBLIC_DEPS engine_core)
