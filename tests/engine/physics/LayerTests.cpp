/*
 * Checks that layer names and numbers map to each other, and that misses give -1, an empty name or
 * an unset mask bit.
 */
#include <Engine/Core/Log.h>
#include <Engine/Physics/Layers.h>
#include <gtest/gtest.h>

using namespace Engine;

TEST(LayerTest, NamesResolveBothWays) {
    for (const char* name : {"Default", "Player", "PlayerTrigger", "Object", "Wall"}) {
        const int layer = Layers::NameToLayer(name);
        ASSERT_GE(layer, 0) << name;
        EXPECT_EQ(Layers::LayerToName(layer), name);
    }
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("wall"), -1) << "names match exactly";
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    EXPECT_EQ(Layers::LayerToName(32), "");
    EXPECT_EQ(Layers::LayerToName(-1), "");
}

TEST(LayerTest, MasksFromNamesSkipUnknownOnesWithAWarning) {
    ScopedLogCapture log;
    const LayerMask mask = LayerMask::GetMask({"Wall", "Object", "Nope"});
    EXPECT_TRUE(mask.Contains(Layers::NameToLayer("Wall")));
    EXPECT_TRUE(mask.Contains(Layers::NameToLayer("Object")));
    EXPECT_FALSE(mask.Contains(Layers::Default));
    EXPECT_TRUE(log.Contains("\"Nope\""));
    // A layer number beyond the mask gives an empty mask; wrapping round at 32 bits would have
    // picked layer 8 instead.
    EXPECT_EQ(LayerMask::Of(40), LayerMask::None());
}
