#pragma once
// The GL driver (Mesa's swrast_dri, libEGL_mesa) and SDL's video back ends are
// loaded at run time and unloaded when SDL quits. What they allocated and keep
// in their own globals then looks leaked to the sanitizer build's leak checker
// (with no names in the report). Pinning every library loaded so far keeps
// their globals mapped to the end, so that memory counts as still reachable and
// our own leaks are still reported; no suppression is needed.

#include <dlfcn.h>
#include <link.h>
#include <string>
#include <vector>

namespace TestSupport {

inline void KeepLibrariesLoaded() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            if (info->dlpi_name && info->dlpi_name[0])
                static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            return 0;
        },
        &names);
    for (const std::string& name : names)
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace TestSupport
