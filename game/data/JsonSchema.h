/*
 * Records turn into JSON text and back through two overload sets that recurse along the type of
 * each field. Parse builds a document tree, starts from a default record and passes both to
 * ReadValue. The record overload looks up each listed member and hands it to the overload for its
 * type. A false result climbs through every level and discards the whole record. Dump walks the
 * same member tables with WriteValue, which cannot refuse a value, and prints the tree on one
 * line.
 */
#pragma once
// The machinery behind JsonConvert (data module and its tests only): each
// record lists its JSON members once, in field order, as a Schema<T>
// specialisation, and one generic reader and writer apply the rules of
// JsonConvert.h to every record. nlohmann-json stays behind this header.
//
// Map: Field/Schema (member tables) -> FindMember (name matching) ->
// ReadValue overloads (per kind of field) -> WriteValue overloads.

#include "data/ZephStringEnumConverter.h"
#include "foundation/EnumNames.h"

#include <Engine/Core/NumberText.h>
#include <Engine/Storage/JsonLimits.h>
#include <cfloat>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Helpers::Config::JsonDetail {

using Json = nlohmann::json;                // parsed input
using OrderedJson = nlohmann::ordered_json; // output: members keep insertion order

// Pairs a JSON name with a pointer to member, so generic code can reach the value as
// object.*(member). The name is only a view and must outlive the table; a string literal does.
template <class C, class M> struct Field {
    std::string_view name;
    M C::*member;
};
// Deduces both the record and the field type from the pointer, which keeps the tables free of
// template arguments.
template <class C, class M> constexpr Field<C, M> Member(std::string_view name, M C::*member) {
    return {name, member};
}

// Specialised per record: static constexpr auto Fields = std::make_tuple(Member("name", &T::Field), ...);
template <class T> struct Schema;
// Satisfied once a Schema specialisation with Fields is visible. It keeps the record overloads
// from matching a type without a table, so a forgotten table is a compile error.
template <class T>
concept HasSchema = requires {
    Schema<T>::Fields;
};

// The member named `name`: exact match first, then the first that differs only in letter case.
inline const Json* FindMember(const Json& object, std::string_view name) {
    // The result points into the document, so it is valid only while the document lives. An exact
    // match wins even when a differently cased twin sorts earlier.
    auto exact = object.find(name);
    if (exact != object.end())
        return &exact.value();
    // The parsed object is sorted by key, so "first" means key order, not text order: for "level",
    // a document with "Level" and "LEVEL" yields "LEVEL".
    for (auto it = object.begin(); it != object.end(); ++it)
        if (Helpers::Utils::EqualsIgnoreCase(it.key(), name))
            return &it.value();
    return nullptr;
}

// Reading: false when the JSON value does not fit the field. -----------------------
inline bool ReadValue(const Json& j, std::int32_t& out);
inline bool ReadValue(const Json& j, bool& out);
inline bool ReadValue(const Json& j, float& out);
inline bool ReadValue(const Json& j, std::string& out);
// The templates below call each other with types from other namespaces, so argument-dependent
// lookup would not find overloads declared later. A new overload therefore needs its declaration
// here, ahead of the bodies.
template <Helpers::Utils::NamedEnum E> bool ReadValue(const Json& j, E& out);
template <class T> bool ReadValue(const Json& j, std::vector<T>& out);
// More specialised than the plain list overload, so it is chosen for lists of shared records and
// can refuse null elements.
template <class T> bool ReadValue(const Json& j, std::vector<std::shared_ptr<T>>& out);
template <class T> bool ReadValue(const Json& j, std::shared_ptr<T>& out);
template <class T> bool ReadValue(const Json& j, std::optional<T>& out);
template <HasSchema T> bool ReadValue(const Json& j, T& out);

inline bool ReadValue(const Json& j, std::int32_t& out) {
    // The parser stores non-negative integers as unsigned, and is_number_integer is true for those
    // too, so this case comes first. 2147483647 is accepted and 2147483648 refused. A number with
    // a fraction or exponent, even 3.0, matches neither branch and fails.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        // Compared in 64 bits before narrowing, so -2147483648 passes and -2147483649 is refused
        // instead of wrapping round.
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    return false;
}

inline bool ReadValue(const Json& j, bool& out) {
    if (!j.is_boolean())
        return false;
    out = j.get<bool>();
    return true;
}

inline bool ReadValue(const Json& j, float& out) {
    if (!j.is_number())
        return false;
    const double v = j.get<double>();
    // The range is tested before the cast because converting a double beyond the float range is
    // undefined; 1e39 fails here. Negating the whole condition makes NaN fail too.
    if (!(v >= -static_cast<double>(FLT_MAX) && v <= static_cast<double>(FLT_MAX)))
        return false;
    out = static_cast<float>(v);
    return true;
}

inline bool ReadValue(const Json& j, std::string& out) {
    // An explicit null empties the text even where the record presets one, whereas a missing
    // member keeps the preset.
    if (j.is_null()) {
        out.clear();
        return true;
    }
    if (!j.is_string())
        return false;
    out = j.get<std::string>();
    return true;
}

template <Helpers::Utils::NamedEnum E> bool ReadValue(const Json& j, E& out) {
    // Unsigned numbers are tested before signed ones because both tests hold for them. One above
    // the signed 64-bit maximum, such as 9223372036854775808, becomes 0 instead of turning
    // negative in the cast. Null, booleans, fractions, lists and objects also become 0.
    if (j.is_string())
        out = ZephStringEnumConverter::FromText<E>(j.get_ref<const std::string&>());
    else if (j.is_number_unsigned())
        out = j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                  ? ZephStringEnumConverter::FromNumber<E>(static_cast<std::int64_t>(j.get<std::uint64_t>()))
                  : static_cast<E>(0);
    else if (j.is_number_integer())
        out = ZephStringEnumConverter::FromNumber<E>(j.get<std::int64_t>());
    else
        out = static_cast<E>(0);
    return true; // lenient: never fails the document
}

template <class T> bool ReadValue(const Json& j, std::vector<T>& out) {
    if (!j.is_array())
        return false;
    // Elements gather in a local list, so a failure halfway leaves out untouched, and success
    // replaces preset entries rather than adding to them.
    std::vector<T> values;
    values.reserve(j.size());
    for (const Json& element : j) {
        T value{};
        if (!ReadValue(element, value))
            return false;
        values.push_back(std::move(value));
    }
    out = std::move(values);
    return true;
}

// A shared record: null reads as empty, except inside a list (see the overload below).
template <class T> bool ReadValue(const Json& j, std::shared_ptr<T>& out) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    // A new record is filled, not the one out may already hold, so missing members take the
    // defaults of T. A record held by value is filled in place and keeps what its owner preset.
    auto value = std::make_shared<T>();
    if (!ReadValue(j, *value))
        return false;
    out = std::move(value);
    return true;
}

// Lists of shared records hold no null entries: code walking them need not check.
template <class T> bool ReadValue(const Json& j, std::vector<std::shared_ptr<T>>& out) {
    if (!j.is_array())
        return false;
    std::vector<std::shared_ptr<T>> values;
    values.reserve(j.size());
    for (const Json& element : j) {
        // Tested here because an element type that itself accepts null, such as a text, would
        // otherwise turn it into a default value.
        if (element.is_null())
            return false;
        auto value = std::make_shared<T>();
        if (!ReadValue(element, *value))
            return false;
        values.push_back(std::move(value));
    }
    out = std::move(values);
    return true;
}

template <class T> bool ReadValue(const Json& j, std::optional<T>& out) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    // Filled separately so that out changes only on success.
    T value{};
    if (!ReadValue(j, value))
        return false;
    out = std::move(value);
    return true;
}

template <HasSchema T> bool ReadValue(const Json& j, T& out) {
    if (!j.is_object())
        return false;
    bool ok = true;
    // Expands to one step per table entry, in table order. Once ok is false the && skips the
    // remaining members, leaving out partly filled, so a caller must drop the record when this
    // returns false.
    std::apply(
        [&](const auto&... field) {
            ((ok = ok &&
                   [&] {
                       const Json* member = FindMember(j, field.name);
                       return member == nullptr || ReadValue(*member, out.*(field.member));
                   }()),
             ...);
        },
        Schema<T>::Fields);
    return ok;
}

// Writing ---------------------------------------------------------------------------
inline void WriteValue(OrderedJson& out, std::int32_t v) {
    out = v;
}
inline void WriteValue(OrderedJson& out, bool v) {
    out = v;
}
// Through the shortest text of the float, so 0.1f is written 0.1 and not 0.10000000149011612.
inline void WriteValue(OrderedJson& out, float v) {
    out = std::strtod(Engine::ShortestText(v).c_str(), nullptr);
}
inline void WriteValue(OrderedJson& out, const std::string& v) {
    // Nothing is lost on the way back, since the text reader turns null into an empty text.
    if (v.empty())
        out = nullptr;
    else
        out = v;
}
template <Helpers::Utils::NamedEnum E> void WriteValue(OrderedJson& out, E v);
template <class T> void WriteValue(OrderedJson& out, const std::vector<T>& v);
template <class T> void WriteValue(OrderedJson& out, const std::shared_ptr<T>& v);
template <class T> void WriteValue(OrderedJson& out, const std::optional<T>& v);
template <HasSchema T> void WriteValue(OrderedJson& out, const T& v);

template <Helpers::Utils::NamedEnum E> void WriteValue(OrderedJson& out, E v) {
    // A value that has no name is written as its number, so it does not end up as an empty text.
    const std::string_view name = ZephStringEnumConverter::NameOf(v);
    if (name.empty())
        out = static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(v));
    else
        out = std::string(name);
}

template <class T> void WriteValue(OrderedJson& out, const std::vector<T>& v) {
    // A fresh OrderedJson is null, and the list reader refuses null. Making it an array first
    // means an empty list is written as [] and can be read back.
    out = OrderedJson::array();
    for (const T& element : v) {
        OrderedJson item;
        WriteValue(item, element);
        out.push_back(std::move(item));
    }
}

// A null pointer is readable as a single member but not as a list element, so lists must hold no
// null pointers if their text is to be read again.
template <class T> void WriteValue(OrderedJson& out, const std::shared_ptr<T>& v) {
    if (v)
        WriteValue(out, *v);
    else
        out = nullptr;
}

template <class T> void WriteValue(OrderedJson& out, const std::optional<T>& v) {
    if (v)
        WriteValue(out, *v);
    else
        out = nullptr;
}

template <HasSchema T> void WriteValue(OrderedJson& out, const T& v) {
    out = OrderedJson::object();
    std::apply(
        [&](const auto&... field) {
            (
                [&] {
                    OrderedJson member;
                    WriteValue(member, v.*(field.member));
                    // The ordered object appends each new key, so the output follows the table.
                    // Names within one table must differ, or the later field overwrites the
                    // earlier.
                    out[std::string(field.name)] = std::move(member);
                }(),
                ...);
        },
        Schema<T>::Fields);
}

// Whole texts -------------------------------------------------------------------------
template <class T> std::optional<T> Parse(std::string_view text) {
    // The limits are applied to the raw text, before the parser spends any work on it.
    if (!Engine::Storage::JsonLimits::Admit(text, "A JSON text"))
        return std::nullopt;
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // which must be checked before the document is used.
    const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded())
        return std::nullopt;
    T value{};
    if (!ReadValue(doc, value))
        return std::nullopt;
    return value;
}

template <class T> std::string Dump(const T& value) {
    OrderedJson doc;
    WriteValue(doc, value);
    // Invalid UTF-8 in a text (a device id, say) is replaced rather than failing the save.
    return doc.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

} // namespace Helpers::Config::JsonDetail
