/*
 * Produces type names with dots in place of double colons, from a compiler's signature text or
 * from a demangled RTTI name. RTTI results are cached per type, and the returned references stay
 * valid because entries are not erased and unordered_map does not move its nodes.
 */
#include <Engine/Core/TypeName.h>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <unordered_map>

namespace Engine {

namespace {
std::string Dotted(std::string_view name) {
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Game::X becomes Game.X; a single colon is copied as it is.
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted.push_back('.');
            ++i;
        } else {
            dotted.push_back(name[i]);
        }
    }
    return dotted;
}
} // namespace

std::string Detail::DottedFromSignature(std::string_view signature) {
    // GCC: "... [with T = Game::X; std::string_view = ...]"; Clang: "... [T = Game::X]".
    std::size_t start = signature.find("T = ");
    if (start == std::string_view::npos)
        return Dotted(signature);
    start += 4;
    std::size_t end = signature.find_first_of(";]", start);
    if (end == std::string_view::npos)
        end = signature.size();
    return Dotted(signature.substr(start, end - start));
}

const std::string& DottedTypeName(const std::type_info& type) {
    static std::unordered_map<std::type_index, std::string> cache;
    auto it = cache.find(std::type_index(type));
    if (it != cache.end())
        return it->second;
    int status = 0;
    // __cxa_demangle allocates with malloc, so the deleter has to be free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // If demangling fails, the raw name is used and cached instead.
    const std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    return cache.emplace(std::type_index(type), Dotted(name)).first->second;
}

} // namespace Engine
