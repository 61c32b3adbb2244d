#pragma once
// The debug console's options: named entries in categories, each a number
// (an integer, a float shown as a field or a slider, a choice among names) or
// a button. The console draws them; tests and tools read, write and press them
// by name through the same entries.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Debug {

struct DebugEntry {
    enum class Kind : std::uint8_t { Int, Float, Choice, Button };
    std::string category; // empty: the entries shown before every category
    std::string name;
    Kind kind = Kind::Button;
    int sortPriority = 0;                 // higher first within a category; equal ones keep their order
    std::function<std::int32_t()> getInt; // Int and Choice (the choice's index)
    std::function<void(std::int32_t)> setInt;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    float sliderMin = 0.f, sliderMax = 0.f; // Float: a slider when max > min, else a number field
    std::vector<std::string> choices;       // Choice: the names, by index
    std::function<void()> press;            // Button
};

class DebugOptionRegistry {
public:
    // The registry the console shows.
    static DebugOptionRegistry& Main();

    DebugEntry& Add(DebugEntry entry);
    DebugEntry& AddInt(std::string category, std::string name, std::function<std::int32_t()> get,
                       std::function<void(std::int32_t)> set);
    DebugEntry& AddFloat(std::string category, std::string name, std::function<float()> get,
                         std::function<void(float)> set);
    DebugEntry& AddButton(std::string category, std::string name, std::function<void()> press,
                          int sortPriority = 0);
    void Clear() { _entries.clear(); }

    const std::vector<DebugEntry>& Entries() const { return _entries; }
    // Null when there is no such entry.
    const DebugEntry* Find(std::string_view category, std::string_view name) const;
    // Categories in the order their first entry came; the empty one first when it has entries.
    std::vector<std::string> Categories() const;
    // The entries of one category, by sort priority (higher first), then in the order they came.
    std::vector<const DebugEntry*> EntriesOf(std::string_view category) const;

    // By name, for tools and tests: false when the entry is missing or of another kind.
    bool Press(std::string_view category, std::string_view name) const;
    bool SetNumber(std::string_view category, std::string_view name, double value) const;
    // The entry's value as a number (an Int, Float or Choice index); NaN when there is none.
    double Number(std::string_view category, std::string_view name) const;

private:
    std::vector<DebugEntry> _entries;
};

} // namespace Game::Debug
