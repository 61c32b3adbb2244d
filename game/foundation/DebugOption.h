#pragma once
// Marks that put a class's static tuning values and actions into the debug
// console. C++ has no reflection, so a class says what it offers next to each
// value: HALLPASS_ADD_TO_DEBUG_OPTIONS(Class) once in the class, then
// HALLPASS_DEBUG_OPTION(member) after each static 32-bit int or float field or
// parameterless static method, and HALLPASS_DEBUG_PROPERTY(Name, get, set)
// for a value read and written through two static functions.
//
// Each mark is a static inline member: it adds itself to MarkedDebugOptions()
// during static initialisation, in declaration order within its class. Nothing
// reads the list until the debug console is enabled (DebugOptionsRegistrar);
// a build without the console pays one small list at start-up.

#include <cstdint>
#include <string>
#include <vector>

namespace Helpers::Debug {

struct MarkedDebugOption {
    enum class Kind : std::uint8_t { Int, Float, FloatProperty, Method };
    const char* category; // the class's name
    const char* name;     // the member's name
    Kind kind;
    std::int32_t* intField = nullptr;
    float* floatField = nullptr;
    float (*getFloat)() = nullptr;
    void (*setFloat)(float) = nullptr;
    void (*method)() = nullptr;
};

// Every mark of the program, in registration order.
inline std::vector<MarkedDebugOption>& MarkedDebugOptions() {
    static std::vector<MarkedDebugOption> marks;
    return marks;
}

struct DebugOptionMark {
    DebugOptionMark(const char* category, const char* name, std::int32_t* field) {
        MarkedDebugOptions().push_back({category, name, MarkedDebugOption::Kind::Int, field});
    }
    DebugOptionMark(const char* category, const char* name, float* field) {
        MarkedDebugOptions().push_back({category, name, MarkedDebugOption::Kind::Float, nullptr, field});
    }
    DebugOptionMark(const char* category, const char* name, float (*get)(), void (*set)(float)) {
        MarkedDebugOptions().push_back(
            {category, name, MarkedDebugOption::Kind::FloatProperty, nullptr, nullptr, get, set});
    }
    DebugOptionMark(const char* category, const char* name, void (*method)()) {
        MarkedDebugOptions().push_back(
            {category, name, MarkedDebugOption::Kind::Method, nullptr, nullptr, nullptr, nullptr, method});
    }
};

} // namespace Helpers::Debug

// Inside a class: its marked members go to the console under the class's name.
#define HALLPASS_ADD_TO_DEBUG_OPTIONS(Class) static constexpr const char* DebugOptionsCategory = #Class

// After a static field or a parameterless static method of a marked class.
#define HALLPASS_DEBUG_OPTION(member)                                                                        \
    static inline const ::Helpers::Debug::DebugOptionMark DebugOptionMark_##member {                         \
        DebugOptionsCategory, #member, &member                                                               \
    }

// A value read and written through two static functions of a marked class.
#define HALLPASS_DEBUG_PROPERTY(Name, get, set)                                                              \
    static inline const ::Helpers::Debug::DebugOptionMark DebugOptionMark_##Name {                           \
        DebugOptionsCategory, #Name, &get, &set                                                              \
    }
