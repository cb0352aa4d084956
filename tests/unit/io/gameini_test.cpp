/*
 * Checks the game's own ini files, then the parts of the data builder that can be tested without
 * running it. The ini tests read the version and the page theme's index tables from the built game
 * folder. The generator test relies on two generators registered in this program, and the
 * BuildContext tests write and read in a scratch folder and follow the failure count, the list of
 * written files and the messages on stderr.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "generator.h"
#include "iotesting.h"
#include "tovinifile.h"
#include "tovtextutil.h"

namespace {

TOVString GameFile(const char* name) {
    return TOVString::FromUtf8((std::string(TOV_GAME_DIR) + "/" + name).c_str());
}

struct Ini {
    Ini() : p(TOVIniFile::Create()) {}
    ~Ini() { p->Release(); }
    TOVIniFile* p;
};

TEST(GameDataTest, GameIniHoldsTheDataVersion) {
    Ini ini;
    ASSERT_EQ(TOVIoObject::kOk, ini.p->LoadFmFile(GameFile("Game.ini")));
    TOVString v;
    ASSERT_EQ(0, ini.p->GetKey(u"StdInfo\\Version", v));
    // Major in the high 16 bits, minor in the low ones.
    EXPECT_EQ(1, TOVTextUtil::Atoi(v) >> 16);
    // Version 65538, for example, is 1 * 65536 + 2, which gives 1 and 2.
    EXPECT_EQ(2, TOVTextUtil::Atoi(v) & 0xFFFF);
}

TEST(GameDataTest, PageThemeNamesEveryImageOfTheThemePackInOrder) {
    Ini ini;
    ASSERT_EQ(TOVIoObject::kOk, ini.p->LoadFmFile(GameFile("KWLInfo.ini")));
    // The position in this array is the value expected in the file, so the order matters, and a
    // new name also needs the loop's bound of 20 raised.
    const char* images[] = {"KWL_HR",
                            "KWL_CHECKBOX",
                            "KWL_CHECKBOX_CHECKED",
                            "KWL_RADIO",
                            "KWL_RADIO_CHECKED",
                            "KWL_TEXT_LEFT",
                            "KWL_TEXT_MID",
                            "KWL_TEXT_RIGHT",
                            "KWL_BUTTON_LEFT_UP",
                            "KWL_BUTTON_MID_UP",
                            "KWL_BUTTON_RIGHT_UP",
                            "KWL_BUTTON_LEFT_DOWN",
                            "KWL_BUTTON_MID_DOWN",
                            "KWL_BUTTON_RIGHT_DOWN",
                            "KWL_SCROLL_UP",
                            "KWL_SCROLL_BAR_TOP",
                            "KWL_SCROLL_BAR_MID",
                            "KWL_SCROLL_BAR_BOTTOM",
                            "KWL_SCROLL_DOWN",
                            "KWL_SCROLL_BG"};
    for (int i = 0; i < 20; ++i) {
        TOVString v;
        std::string key = std::string("KWLIMAGESINDEX\\") + images[i];
        ASSERT_EQ(0, ini.p->GetKey(TOVString::FromUtf8(key.c_str()), v)) << key;
        EXPECT_EQ(i, TOVTextUtil::Atoi(v)) << key;
    }
    // The colours only have to be present; their values are not compared with anything.
    for (const char* c : {"TEXTCOLOR", "LINKCOLOR", "BROWSERFLASHCOLOR1", "BROWSERFLASHCOLOR2"}) {
        TOVString v;
        std::string key = std::string("COLORSINDEX\\") + c;
        EXPECT_EQ(0, ini.p->GetKey(TOVString::FromUtf8(key.c_str()), v)) << key;
    }
}

// Two generators registered from here: the builder runs them in name order, whatever the link order.
TOV_GENERATOR(zz_io_test) {
    // Defined first but named to sort last, so a list kept in order of registration would fail the
    // test.
    ctx.WriteText("late.txt", "z");
}
TOV_GENERATOR(aa_io_test) {
    ctx.WriteText("early.txt", "a");
}

TEST(GeneratorTest, RegisteredInNameOrder) {
    std::vector<std::string> names;
    for (const auto& g : tovdata::RegisteredGenerators())
        names.push_back(g.name);
    auto a = std::find(names.begin(), names.end(), "aa_io_test");
    auto z = std::find(names.begin(), names.end(), "zz_io_test");
    // Both must be found before their positions are compared; otherwise a missing name would count
    // as standing at the end.
    ASSERT_NE(names.end(), a);
    ASSERT_NE(names.end(), z);
    EXPECT_LT(a, z);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

class BuildContextTest : public ScratchDir {};

TEST_F(BuildContextTest, WritesInsideTheGameFolderOnly) {
    tovdata::BuildContext ctx;
    ctx.outDir = Host("game");
    ctx.srcDir = Host("data");
    ctx.quiet = true;
    EXPECT_TRUE(ctx.WriteFile("KWL/KWL_EN/KWL_Help.kwl", {'h', 'i'}));
    EXPECT_EQ("hi", Get("game/KWL/KWL_EN/KWL_Help.kwl"));
    EXPECT_FALSE(ctx.Failed());
    // Each refusal prints to stderr. Capturing it keeps the expected messages out of the test's
    // own output.
    testing::internal::CaptureStderr();
    // "a/../../b" starts inside the folder and climbs out of it. "a//b" and "./a" would stay
    // inside but are refused too, so a file has just one accepted spelling.
    for (const char* bad : {"../escape.txt", "/abs.txt", "a/../../b", "KWL\\x.kwl", "", "a//b", "./a"})
        EXPECT_FALSE(ctx.WriteFile(bad, {'x'})) << bad;
    testing::internal::GetCapturedStderr();
    // One for each bad path. A refusal is counted and the context goes on working.
    EXPECT_EQ(7, ctx.failures);
    EXPECT_FALSE(std::filesystem::exists(root / "escape.txt"));
    EXPECT_EQ(std::vector<std::string>{"KWL/KWL_EN/KWL_Help.kwl"}, ctx.written);
    // Only the top level is listed here, so any stray file from a refused path would stand beside
    // KWL.
    EXPECT_EQ(std::vector<std::string>{"KWL"}, Entries("game"));
}

TEST_F(BuildContextTest, ReadsSources) {
    Put("data/ui/a.txt", "frame 0");
    tovdata::BuildContext ctx;
    ctx.srcDir = Host("data");
    std::string text;
    EXPECT_TRUE(ctx.ReadSourceText("ui/a.txt", &text));
    EXPECT_EQ("frame 0", text);
    testing::internal::CaptureStderr();
    // A missing source is reported by name and also marks the whole context as failed, even if the
    // generator ignores the result.
    EXPECT_FALSE(ctx.ReadSourceText("ui/none.txt", &text));
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("none.txt"));
    EXPECT_TRUE(ctx.Failed());
}

} // namespace
