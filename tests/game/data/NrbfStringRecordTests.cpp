/*
 * Checks the bytes of the save file: progress is turned into JSON, and that text is wrapped as one
 * length-prefixed string between a fixed header and an end byte. PrefsManager covers the whole
 * path from UserProgress to bytes and back, while NrbfStringRecord handles the wrapping alone. The
 * tests build the expected streams by hand from Header, a length prefix, the text and 0x0B, so a
 * change in either direction of the conversion is caught. Damaged streams must decode to nothing
 * rather than to part of the text.
 */
#include "data/NrbfStringRecord.h"
#include "data/PrefsManager.h"

#include <gtest/gtest.h>
#include <string>

using Helpers::User::NrbfStringRecord;
using Helpers::User::PrefsManager;
using Helpers::User::ShopItemData;
using Helpers::User::UserProgress;

namespace {

// Takes ints so that values above 0x7F can be listed without narrowing errors. Appending one by
// one keeps zero bytes, which a C string literal would end at.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

// The 22 bytes are a record type at 0, four little-endian 32-bit numbers at 1, 5, 9 and 13 (root
// id 1, header id -1, version 1 and 0), the string record type 0x06 at 17, and its object id 1 at
// 18. The damage tests index into this layout.
const std::string Header =
    Bytes({0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 0x06, 1, 0, 0, 0});

TEST(SaveFileBytes, TheExampleProgressIsWrittenByteForByte) {
    UserProgress progress;
    progress.Level = 3;
    progress.CoinAmount = 250;
    auto empty = std::make_shared<ShopItemData>("empty");
    empty->Owned = empty->Selected = true;
    empty->Preview = true; // runtime only: never written
    progress.ShopItemDatas.push_back(empty);
    progress.UserId = "abc";

    const std::string json =
        R"({"level":3,"coin":250,"shop_item_datas":[{"id":"empty","owned":true,"selected":true,)"
        R"("watched_ad_count":0,"progress_start_level":0,"progress_completed":false}],"user_id":"abc",)"
        R"("advertisement_id":null,"apps_flyer_id":null,"last_asked_version":null})";
    // Guards the hand-written prefix below: 246 is 118 + 128, so the low seven bits 0x76 with the
    // continue bit give 0xF6, and 1 is left over. If the JSON changes length, the prefix must
    // change too.
    ASSERT_EQ(json.size(), 246u);
    // 246 = 0xF6 needs two length bytes: F6 01.
    const std::string expected = Header + Bytes({0xF6, 0x01}) + json + Bytes({0x0B});
    EXPECT_EQ(PrefsManager::Encode(progress), expected);
    EXPECT_EQ(static_cast<unsigned char>(expected.back()), 0x0B);

    std::optional<UserProgress> back = PrefsManager::Decode(expected);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Level, 3);
    EXPECT_EQ(back->CoinAmount, 250);
    EXPECT_EQ(back->UserId, "abc");
    EXPECT_EQ(back->AdvertisementId, "");
    ASSERT_EQ(back->ShopItemDatas.size(), 1u);
    EXPECT_TRUE(back->ShopItemDatas[0]->Selected);
    EXPECT_FALSE(back->ShopItemDatas[0]->Preview);
}

TEST(SaveFileBytes, LengthPrefixTakesSevenBitsPerByte) {
    // The lengths sit on both sides of each step in prefix size: 127 takes one byte, 128 takes
    // two, 16384 takes three. For 300, the low seven bits are 44 (0x2C), written as 0xAC with the
    // continue bit, followed by 300 / 128 = 2.
    const struct {
        std::size_t length;
        std::string prefix;
    } cases[] = {
        {0, Bytes({0x00})},
        {1, Bytes({0x01})},
        {127, Bytes({0x7F})},
        {128, Bytes({0x80, 0x01})},
        {300, Bytes({0xAC, 0x02})},
        {16383, Bytes({0xFF, 0x7F})},
        {16384, Bytes({0x80, 0x80, 0x01})},
    };
    for (const auto& c : cases) {
        const std::string text(c.length, 'x');
        const std::string stream = NrbfStringRecord::Encode(text);
        EXPECT_EQ(stream, Header + c.prefix + text + Bytes({0x0B})) << c.length;
        EXPECT_EQ(NrbfStringRecord::Decode(stream), text) << c.length;
    }
}

TEST(SaveFileBytes, TheStrictReaderRefusesDamagedStreams) {
    const std::string good = NrbfStringRecord::Encode("{}");
    // Each call changes one byte in a fresh copy, so good stays intact for the other rows.
    auto with = [&](std::size_t at, int value) {
        std::string s = good;
        s[at] = static_cast<char>(value);
        return s;
    };
    // Each row aims at one rule. For object id 0, the root id is zeroed as well, so the two ids
    // still match and the zero itself is what must be refused. The five-byte length decodes to
    // 2^32 - 1, above the signed limit.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"header only", good.substr(0, 17)},
        {"wrong header record type", with(0, 0x01)},
        {"root id not the string's", with(1, 2)},
        {"wrong header id", with(5, 0)},
        {"wrong major version", with(9, 2)},
        {"wrong minor version", with(13, 1)},
        {"not a string record", with(17, 0x07)},
        {"object id 0", Header.substr(0, 1) + Bytes({0, 0, 0, 0}) + Header.substr(5, 13) +
                            Bytes({0, 0, 0, 0, 2}) + "{}" + Bytes({0x0B})},
        {"length of six bytes", Header + Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x00}) + Bytes({0x0B})},
        {"length above 2^31 - 1", Header + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}) + Bytes({0x0B})},
        {"length past the end", Header + Bytes({0x10}) + "{}" + Bytes({0x0B})},
        {"length prefix cut off", Header + Bytes({0x80})},
        {"invalid UTF-8: lone continuation", Header + Bytes({0x01, 0x80, 0x0B})},
        {"invalid UTF-8: overlong", Header + Bytes({0x02, 0xC0, 0xAF, 0x0B})},
        {"invalid UTF-8: surrogate", Header + Bytes({0x03, 0xED, 0xA0, 0x80, 0x0B})},
        {"invalid UTF-8: above U+10FFFF", Header + Bytes({0x04, 0xF4, 0x90, 0x80, 0x80, 0x0B})},
        {"invalid UTF-8: cut short", Header + Bytes({0x02, 0xE2, 0x82, 0x0B})},
        {"missing end record", good.substr(0, good.size() - 1)},
        {"wrong end record", with(good.size() - 1, 0x0C)},
        {"bytes after the end record", good + Bytes({0x0B})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NrbfStringRecord::Decode(c.bytes), std::nullopt) << c.name;
    // The undamaged stream has to decode, or the refusals above would prove nothing.
    EXPECT_EQ(NrbfStringRecord::Decode(good), "{}");
    // Valid multi-byte text passes: é, €, 😀.
    const std::string text = "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    EXPECT_EQ(NrbfStringRecord::Decode(NrbfStringRecord::Encode(text)), text);
}

} // namespace
