/*
 * Holds the entries in one vector in order of arrival and answers every query by scanning it. The
 * typed Add functions fill in an entry and hand it to Add. Categories and EntriesOf give the
 * console its layout, while Press, SetNumber and Number reach a single entry through Find. The
 * registry stores callbacks, not values, so reads and writes go straight to whatever the entry's
 * owner captured.
 */
#include "debug/DebugOptionRegistry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Game::Debug {

DebugOptionRegistry& DebugOptionRegistry::Main() {
    static DebugOptionRegistry registry;
    return registry;
}

DebugEntry& DebugOptionRegistry::Add(DebugEntry entry) {
    _entries.push_back(std::move(entry));
    // The reference points into the vector, so it holds only until the next Add, which may
    // reallocate, or Clear.
    return _entries.back();
}

DebugEntry& DebugOptionRegistry::AddInt(std::string category, std::string name,
                                        std::function<std::int32_t()> get,
                                        std::function<void(std::int32_t)> set) {
    DebugEntry e;
    e.category = std::move(category);
    e.name = std::move(name);
    e.kind = DebugEntry::Kind::Int;
    e.getInt = std::move(get);
    e.setInt = std::move(set);
    return Add(std::move(e));
}

DebugEntry& DebugOptionRegistry::AddFloat(std::string category, std::string name, std::function<float()> get,
                                          std::function<void(float)> set) {
    // The slider limits stay 0 and 0, which means a plain number field until the caller sets a
    // range on the returned entry.
    DebugEntry e;
    e.category = std::move(category);
    e.name = std::move(name);
    e.kind = DebugEntry::Kind::Float;
    e.getFloat = std::move(get);
    e.setFloat = std::move(set);
    return Add(std::move(e));
}

DebugEntry& DebugOptionRegistry::AddButton(std::string category, std::string name,
                                           std::function<void()> press, int sortPriority) {
    DebugEntry e;
    e.category = std::move(category);
    e.name = std::move(name);
    e.kind = DebugEntry::Kind::Button;
    e.press = std::move(press);
    e.sortPriority = sortPriority;
    return Add(std::move(e));
}

const DebugEntry* DebugOptionRegistry::Find(std::string_view category, std::string_view name) const {
    // The first match wins: a later entry with the same category and name is still listed but
    // cannot be reached by name.
    for (const DebugEntry& e : _entries)
        if (e.category == category && e.name == name)
            return &e;
    return nullptr;
}

std::vector<std::string> DebugOptionRegistry::Categories() const {
    std::vector<std::string> out;
    // Checked ahead of the main loop so the empty category leads even when its entry came late:
    // entries in "User", "", "Level" give "", "User", "Level".
    const bool uncategorised =
        std::any_of(_entries.begin(), _entries.end(), [](const DebugEntry& e) { return e.category.empty(); });
    if (uncategorised)
        out.emplace_back();
    for (const DebugEntry& e : _entries)
        if (!e.category.empty() && std::find(out.begin(), out.end(), e.category) == out.end())
            out.push_back(e.category);
    return out;
}

std::vector<const DebugEntry*> DebugOptionRegistry::EntriesOf(std::string_view category) const {
    std::vector<const DebugEntry*> out;
    for (const DebugEntry& e : _entries)
        if (e.category == category)
            out.push_back(&e);
    // The sort must be stable to keep equal priorities in order of arrival: A, B, C with
    // priorities 0, 10, 0 come out as B, A, C.
    std::stable_sort(out.begin(), out.end(), [](const DebugEntry* a, const DebugEntry* b) {
        return a->sortPriority > b->sortPriority;
    });
    return out;
}

bool DebugOptionRegistry::Press(std::string_view category, std::string_view name) const {
    const DebugEntry* e = Find(category, name);
    if (!e || e->kind != DebugEntry::Kind::Button || !e->press)
        return false;
    e->press();
    return true;
}

bool DebugOptionRegistry::SetNumber(std::string_view category, std::string_view name, double value) const {
    const DebugEntry* e = Find(category, name);
    if (!e)
        return false;
    switch (e->kind) {
    case DebugEntry::Kind::Int:
    case DebugEntry::Kind::Choice:
        if (!e->setInt)
            return false;
        // Clamped as a double before the cast, since converting an out-of-range double to an
        // integer is undefined: 2.5 becomes 3 and 3e9 becomes 2147483647. A choice's index is not
        // checked against its list here; that is left to the setter.
        e->setInt(static_cast<std::int32_t>(std::clamp<double>(std::round(value),
                                                               std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max())));
        return true;
    case DebugEntry::Kind::Float:
        if (!e->setFloat)
            return false;
        e->setFloat(static_cast<float>(value));
        return true;
    case DebugEntry::Kind::Button:
        return false;
    }
    return false;
}

double DebugOptionRegistry::Number(std::string_view category, std::string_view name) const {
    const DebugEntry* e = Find(category, name);
    if (e && (e->kind == DebugEntry::Kind::Int || e->kind == DebugEntry::Kind::Choice) && e->getInt)
        return e->getInt();
    if (e && e->kind == DebugEntry::Kind::Float && e->getFloat)
        return e->getFloat();
    // One answer for a missing entry, a button and an entry without a getter. NaN compares unequal
    // even to itself, so callers need std::isnan.
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace Game::Debug
