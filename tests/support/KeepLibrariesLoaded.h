#pragma once
// GL tests keep the driver libraries loaded to the end, so that the sanitizer
// build's leak check sees the driver's memory as reachable (see
// SdlBackend::KeepDriverLibrariesLoaded). No suppression is needed.

#include <Engine/Platform/SdlBackend.h>

namespace TestSupport {

inline void KeepLibrariesLoaded() {
    Engine::SdlBackend::KeepDriverLibrariesLoaded();
}

} // namespace TestSupport
