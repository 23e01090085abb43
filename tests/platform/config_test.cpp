/*
 * Checks the configuration store reached through TPlatform's SetConfig, GetConfig and IsEnabled,
 * and the helpers that turn program arguments into a command line or a stored code. Values live in
 * the static map TConfig::mConfigMap, so the Config fixture empties it before and after its tests.
 * Some keys act at once when set, switching a flag elsewhere or writing another key, and then the
 * order of the calls matters.
 */
#include "core/platform/config.h"
#include "core/platform/entry.h"
#include "core/platform/platform.h"
#include "core/render/text_graphic.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Config : public ::testing::Test {
protected:
    void SetUp() override { TConfig::mConfigMap.clear(); }
    void TearDown() override { TConfig::mConfigMap.clear(); }
};

TEST_F(Config, GetReturnsDefaultWithoutStoringIt)
{
    EXPECT_STREQ("dflt", TPlatform::GetConfig("absent", "dflt").c_str());
    EXPECT_EQ(0u, TConfig::mConfigMap.count("absent"));
    TPlatform::SetConfig("absent", "");
    EXPECT_STREQ("", TPlatform::GetConfig("absent", "dflt").c_str());
}

TEST_F(Config, KeysAreCaseSensitiveAndLastSetWins)
{
    TPlatform::SetConfig("GameName", "upper");
    TPlatform::SetConfig("gamename", "lower");
    TPlatform::SetConfig("gamename", "again");
    EXPECT_STREQ("upper", TPlatform::GetConfig("GameName", "").c_str());
    EXPECT_STREQ("again", TPlatform::GetConfig("gamename", "").c_str());
}

TEST_F(Config, IsEnabledReadsAnInteger)
{
    struct Case { const char* value; bool enabled; };
    // The leading integer decides: "12abc" reads as 12 and " -3" as -3, both nonzero and so
    // enabled, while "yes" and "" have no digits and read as 0.
    const Case cases[] = {{"1", true}, {"0", false}, {"12abc", true}, {"yes", false}, {"", false}, {" -3", true}};
    for (const Case& c : cases) {
        TPlatform::SetConfig("flag", c.value);
        EXPECT_EQ(c.enabled, TPlatform::IsEnabled("flag")) << '"' << c.value << '"';
    }
    EXPECT_FALSE(TPlatform::IsEnabled("never set"));
}

TEST_F(Config, LegacyLineWrapTurnsOnWithAnyValue)
{
    // The flag lives outside the config map, so the fixture does not reset it; the test clears it
    // before and after.
    TTextGraphic::mLegacyLineWrap = false;
    TPlatform::SetConfig("legacylinewrap", "0");
    EXPECT_TRUE(TTextGraphic::mLegacyLineWrap);
    TTextGraphic::mLegacyLineWrap = false;
}

TEST_F(Config, DeveloperModeFollowsTheCode)
{
    str key("wextolmirQQQ");
    str good = kx::DeveloperCode(key);
    EXPECT_EQ(12u, good.length());
    EXPECT_TRUE(good != kx::DeveloperCode("another key"));

    // The code is stored while no key exists, so the mode stays unset; setting the key then judges
    // the code already stored.
    TPlatform::SetConfig(kCheatCode, good);
    EXPECT_STREQ("", TPlatform::GetConfig(TPlatform::kCheatMode, "").c_str()) << "no key yet: unchanged";
    TPlatform::SetConfig(TPlatform::kEncryptionKey, key);
    EXPECT_STREQ("1", TPlatform::GetConfig(TPlatform::kCheatMode, "").c_str());
    TPlatform::SetConfig(kCheatCode, "wrong");
    EXPECT_STREQ("0", TPlatform::GetConfig(TPlatform::kCheatMode, "").c_str());
    TPlatform::SetConfig(kCheatCode, "");
    EXPECT_STREQ("0", TPlatform::GetConfig(TPlatform::kCheatMode, "").c_str()) << "empty code: unchanged";
}

TEST(CommandLine, EachArgumentFollowedByOneBlank)
{
    struct Case { std::vector<const char*> args; const char* line; };
    // The program name is left out and arguments are not quoted, so "a" and "b c" join to "a b c
    // ".
    const std::vector<Case> cases = {
        {{"game"}, ""},
        {{"game", "a"}, "a "},
        {{"game", "a", "b c"}, "a b c "},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        for (const char* a : c.args)
            argv.push_back(const_cast<char*>(a));
        EXPECT_STREQ(c.line, kx::BuildCommandLine(int(argv.size()), argv.data()).c_str());
    }
}

TEST_F(Config, CheatArgumentsStoreTheCode)
{
    struct Case { std::vector<const char*> args; const char* code; };
    // Text before --cheat is ignored, and one separator after it, = or :, is dropped.
    const std::vector<Case> cases = {
        {{"game", "--cheat=x"}, "x"},
        {{"game", "--cheat"}, ""},
        {{"game", "--cheat="}, ""},
        {{"game", "pre--cheat:abc"}, "abc"},
        {{"game", "--cheat=first", "other", "--cheat=last"}, "last"},
        {{"game", "plain"}, "(none)"},
    };
    for (const Case& c : cases) {
        // Without this the last case would find "last" from the one before it instead of the
        // default.
        TConfig::mConfigMap.clear();
        std::vector<char*> argv;
        for (const char* a : c.args)
            argv.push_back(const_cast<char*>(a));
        kx::ApplyCheatArguments(int(argv.size()), argv.data());
        EXPECT_STREQ(c.code, TPlatform::GetConfig(kCheatCode, "(none)").c_str()) << c.args.back();
    }
}

} // namespace
