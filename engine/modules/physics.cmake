# Physics over Bullet: layers, colliders, trigger volumes, rigid bodies, the
# character controller and ray casts. Bullet stays inside this module: its
# headers appear only in src/Physics.
hallpass_module(engine_physics
  SOURCES
    src/Physics/Layers.cpp
    src/Physics/ShapeFactory.cpp
    src/Physics/PhysicsWorldImpl.cpp
    src/Physics/CharacterMotion.cpp
    src/Physics/TriggerOverlaps.cpp
    src/Physics/PhysicsWorld.cpp
    src/Physics/Collider.cpp
    src/Physics/Colliders.cpp
    src/Physics/Rigidbody.cpp
    src/Physics/CharacterController.cpp
  PUBLIC_DEPS engine_core
  PRIVATE_DEPS Dep::Bullet)
