/*
 * Checks how command-line arguments become options. ParseOptions takes the arguments without the
 * program's name and returns a result by value: ok, the options, and an error text to read when ok
 * is false. The tests cover both ways of giving a value, the defaults, the arguments a recording
 * keeps, and the wording of errors.
 */
#include "Options.h"

#include <gtest/gtest.h>

namespace {

using HallPass::ParseOptions;

TEST(OptionsTest, ValuesAndFlags) {
    // A value may follow as the next argument or after "=", and both forms are mixed here on
    // purpose.
    const auto r = ParseOptions({"--headless", "--data-dir", "/tmp/x", "--env=Production", "--frames", "12",
                                 "--log", "run.log", "--seed", "99", "--debug-console"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.environment, "Production");
    EXPECT_EQ(r.options.frames, 12);
    EXPECT_EQ(r.options.logFile, "run.log");
    EXPECT_EQ(r.options.seed, 99u);
    EXPECT_TRUE(r.options.debugConsole);
    // A recording keeps what shapes the game, not how the run was driven; a flag has no value.
    using Arg = std::pair<std::string, std::string>;
    // Name and value are stored apart, so "--env=Production" loses its "=". The comparison also
    // fixes the order, which here is that of the command line.
    EXPECT_EQ(r.options.recordedArgs, (std::vector<Arg>{{"--env", "Production"}, {"--debug-console", ""}}));
}

TEST(OptionsTest, DefaultsWithNoArguments) {
    const auto r = ParseOptions({});
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.environment, "Local");
    EXPECT_EQ(r.options.frames, 0);
    // No seed is a state of its own, distinct from a seed of 0.
    EXPECT_FALSE(r.options.seed.has_value());
    EXPECT_EQ(r.options.botShop, "none");
    EXPECT_EQ(r.options.botProgress, "claim");
}

TEST(OptionsTest, TheBotsSpendingChoices) {
    const auto r = ParseOptions({"--bot-shop", "buy", "--bot-progress=miss"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.botShop, "buy");
    EXPECT_EQ(r.options.botProgress, "miss");
}

TEST(OptionsTest, ErrorsNameTheOptionOrValue) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // A number must use up its whole argument, so "1x" fails instead of being read as 1. A flag
    // refuses a value just as a missing value is refused.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "ten"}, "'ten'"},
        {{"--env", "Staging"}, "'Staging'"},
        {{"--seed"}, "--seed expects a value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--seed", "1x"}, "'1x'"},
        {{"--bot-shop", "all"}, "expects none or buy, got 'all'"},
        {{"--bot-progress", "skip"}, "expects claim or miss, got 'skip'"},
    };
    for (const auto& c : cases) {
        const auto r = ParseOptions(c.args);
        EXPECT_FALSE(r.ok) << c.args[0];
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line";
    }
}

} // namespace
