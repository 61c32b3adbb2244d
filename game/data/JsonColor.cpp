/*
 * Builds the engine colour on demand and keeps it once it is not all zeros, so later changes to
 * the channels no longer show.
 */
#include "data/JsonColor.h"

namespace Helpers::Config {

Engine::Color JsonColor::GetValue() {
    if (_value.r == 0.f && _value.g == 0.f && _value.b == 0.f && _value.a == 0.f)
        _value = Engine::Color{R, G, B, A};
    return _value;
}

} // namespace Helpers::Config
