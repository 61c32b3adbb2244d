hallpass_test(engine_physics_tests
  SOURCES
    physics/LayerTests.cpp
    physics/CharacterControllerTests.cpp
    physics/TriggerTests.cpp
    physics/RaycastTests.cpp
    physics/RigidbodyTests.cpp
  LIBS engine_physics)
