/*
 * One text is wrapped in, or taken out of, a fixed binary frame of header, string record and end
 * byte. Encode appends the parts in order. Decode delegates to DecodeIgnoringStrayBytes and adds
 * the demand that nothing follows the end byte. The shared reader moves front to back, and its
 * size checks come before the reads that depend on them, so their order matters.
 */
#include "data/NrbfStringRecord.h"

#include <cstdint>

namespace Helpers::User {
namespace {

constexpr unsigned char SerializedStreamHeader = 0x00;
constexpr unsigned char BinaryObjectString = 0x06;
constexpr unsigned char MessageEnd = 0x0B;
constexpr std::int32_t ObjectId = 1;

// Shifting an unsigned copy gives low byte first on any machine; -1 becomes FF FF FF FF.
void PutInt32(std::string& out, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Does no bounds check: the caller must ensure that at + 3 lies inside bytes. Going through
// unsigned char stops a byte such as 0x80 from being sign-extended over the higher bits.
std::int32_t GetInt32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return static_cast<std::int32_t>(v);
}

} // namespace

std::string NrbfStringRecord::Encode(std::string_view text) {
    std::string out;
    // 28 is the largest overhead: 17 header bytes, 1 type byte, 4 id bytes, up to 5 length bytes
    // and 1 end byte.
    out.reserve(28 + text.size());
    out.push_back(static_cast<char>(SerializedStreamHeader));
    PutInt32(out, ObjectId); // root id: the string below
    PutInt32(out, -1);       // header id
    PutInt32(out, 1);        // major version
    PutInt32(out, 0);        // minor version
    out.push_back(static_cast<char>(BinaryObjectString));
    PutInt32(out, ObjectId);
    auto length = static_cast<std::uint64_t>(text.size());
    // The body runs at least once, so an empty text still gets its length byte 00. A length of 300
    // gives AC 02: the low seven bits, 44, with the continuation bit, then 2.
    do {
        unsigned char b = length & 0x7F;
        length >>= 7;
        if (length)
            b |= 0x80;
        out.push_back(static_cast<char>(b));
    } while (length);
    out.append(text);
    out.push_back(static_cast<char>(MessageEnd));
    return out;
}

std::optional<std::string> NrbfStringRecord::Decode(std::string_view bytes) {
    std::size_t stray = 0;
    std::optional<std::string> text = DecodeIgnoringStrayBytes(bytes, stray);
    if (stray != 0)
        return std::nullopt;
    return text;
}

std::optional<std::string> NrbfStringRecord::DecodeIgnoringStrayBytes(std::string_view bytes,
                                                                      std::size_t& strayBytes) {
    strayBytes = 0;
    constexpr std::size_t headerSize = 17;
    // These 22 bytes cover the fixed-position reads below, the last being the id at offsets 18 to
    // 21.
    if (bytes.size() < headerSize + 5)
        return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (byte(0) != SerializedStreamHeader)
        return std::nullopt;
    const std::int32_t rootId = GetInt32(bytes, 1);
    if (GetInt32(bytes, 5) != -1 || GetInt32(bytes, 9) != 1 || GetInt32(bytes, 13) != 0)
        return std::nullopt;
    if (byte(17) != BinaryObjectString)
        return std::nullopt;
    // Any positive id is accepted if both places agree, not just the 1 that Encode writes.
    const std::int32_t objectId = GetInt32(bytes, 18);
    // The root must be this string: a stream of one object has nothing else to point at.
    if (objectId <= 0 || rootId != objectId)
        return std::nullopt;

    std::size_t at = 22;
    std::uint64_t length = 0;
    for (int i = 0;; ++i) {
        // Stops at a sixth length byte or at the end of the data. For AC 02 the loop adds 44 and 2
        // << 7, giving 300.
        if (i == 5 || at >= bytes.size())
            return std::nullopt;
        const unsigned char b = byte(at++);
        length |= static_cast<std::uint64_t>(b & 0x7F) << (7 * i);
        if (!(b & 0x80))
            break;
    }
    // Five groups of seven bits can hold 35 bits, more than a signed 32-bit length allows.
    if (length > 0x7FFFFFFFu)
        return std::nullopt;
    // Written as subtractions so that nothing can wrap: at never exceeds the size, and the first
    // test protects the second. With 6 bytes left, a length of 5 passes and 6 leaves no room for
    // the end byte.
    if (length > bytes.size() - at || bytes.size() - at - length < 1)
        return std::nullopt; // runs past the end, or no room for the end record
    std::string_view text = bytes.substr(at, static_cast<std::size_t>(length));
    if (byte(at + static_cast<std::size_t>(length)) != MessageEnd)
        return std::nullopt;
    if (!IsValidUtf8(text))
        return std::nullopt;
    // Set only after every check has passed, so a refused stream reports 0. The 1 is the end byte.
    strayBytes = bytes.size() - at - static_cast<std::size_t>(length) - 1;
    return std::string(text);
}

bool NrbfStringRecord::IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        std::uint32_t cp;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false; // continuation byte first, overlong lead (C0, C1) or beyond F4
        }
        // The lead byte and its extra bytes must all be present, so a sequence cut off by the end
        // of the text is refused before being read.
        if (n - i <= static_cast<std::size_t>(extra))
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC grows from 2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The lead byte alone cannot rule these out: E0 80 80 is an overlong zero, ED A0 80 is the
        // surrogate D800, and F4 90 80 80 is 0x110000.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

} // namespace Helpers::User
