#pragma once
// The save file's container: the MS-NRBF binary serialization of one root
// string object (all integers little-endian):
//
//   offset  size  content
//   0       1     0x00 SerializedStreamHeader
//   1       4     root object id (1)
//   5       4     header id, -1
//   9       4     major version 1
//   13      4     minor version 0
//   17      1     0x06 BinaryObjectString
//   18      4     object id (1)
//   22      k     byte length n of the text, 7 bits per byte, low bits first,
//                 high bit set on every byte but the last (1 to 5 bytes)
//   22+k    n     the text, UTF-8
//   22+k+n  1     0x0B MessageEnd
//
// The reader is strict: anything else is refused, so a damaged file is
// recognised as damaged rather than half read.

#include <optional>
#include <string>
#include <string_view>

namespace Helpers::User {

class NrbfStringRecord {
public:
    // The stream holding `text` (which should be UTF-8; it is written as given).
    static std::string Encode(std::string_view text);

    // The text of a stream in the layout above, or nothing when the stream has a
    // wrong header record, ids or version, a length prefix longer than 5 bytes,
    // above 2^31 - 1 or running past the end, text that is not valid UTF-8, a
    // missing end record, or bytes after it.
    static std::optional<std::string> Decode(std::string_view bytes);
    // As Decode, but bytes after the end record are taken as stray (the record
    // before them is whole) and counted in `strayBytes` instead of refusing it.
    static std::optional<std::string> DecodeIgnoringStrayBytes(std::string_view bytes,
                                                               std::size_t& strayBytes);

    // Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
    static bool IsValidUtf8(std::string_view text);
};

} // namespace Helpers::User
