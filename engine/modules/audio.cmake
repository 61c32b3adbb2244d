# Audio: the mixer (voices, groups with decibel parameters), clips and their
# decoders (WAV through SDL, Ogg Vorbis through stb_vorbis), the devices (SDL's
# audio device, or the null device the frame loop pulls) and the world's audio
# system. SDL is used only by SdlAudio.cpp.
hallpass_module(engine_audio
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/src/Audio/Mixer.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/src/Audio/AudioClip.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/src/Audio/AudioSystem.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/src/Audio/SdlAudio.cpp
  PUBLIC_DEPS engine_core engine_storage
  PRIVATE_DEPS Dep::SDL2 Dep::stb)
