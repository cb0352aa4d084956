/*
 * Runs the built tovdata program as a process of its own and judges it by its exit code, its log
 * and the files it leaves. Each test works in a scratch folder: Put lays out sources, ShareSources
 * links in the project's other data folders, Run starts the builder, and Get reads back what it
 * wrote. Every Run overwrites log.txt, so the log always belongs to the latest one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "iotesting.h"

namespace {

class BuilderTest : public ScratchDir {
protected:
    // Runs the built tovdata with the given arguments; its exit code.
    int Run(const std::string& args) {
        // Leak reports of a sanitized builder are not what these tests look at.
        std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + std::string(TOV_BINARY_DIR) + "/tools/tovdata " +
                          args + " >" + Host("log.txt") + " 2>&1";
        // std::system returns a wait status, not the exit code itself. A command that did not exit
        // normally gives -1, which no test expects.
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A data folder of our own for data/game, sharing the project's other sources that generators read.
    void ShareSources() {
        std::filesystem::create_directories(root / "data");
        // The game folder is left out because the tests Put their own files below data/game;
        // through a link those would land in the project's sources.
        for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(TOV_SOURCE_DIR) / "data"))
            if (e.path().filename() != "game")
                std::filesystem::create_directory_symlink(e.path(), root / "data" / e.path().filename());
    }
};

TEST_F(BuilderTest, CopiesTheGameFolderVerbatimThenRunsGenerators) {
    // The length is given because the text starts with a zero byte, which would otherwise end it
    // at once. The line break and 0x1a would show a copy made in text mode.
    const std::string binary("\x00\xff\r\n\x1a", 5);
    ShareSources();
    Put("data/game/Game.ini", "[StdInfo]\r\nVersion=65538\r\n");
    Put("data/game/KWL/KWL_EN/KWL_Help.kwl", "help");
    Put("data/game/Mixed_Case.IMG", binary);
    ASSERT_EQ(0, Run("--quiet --src " + Host("data") + " --out " + Host("game"))) << Get("log.txt");
    EXPECT_EQ("[StdInfo]\r\nVersion=65538\r\n", Get("game/Game.ini"));
    EXPECT_EQ("help", Get("game/KWL/KWL_EN/KWL_Help.kwl"));
    EXPECT_EQ(binary, Get("game/Mixed_Case.IMG"));
    EXPECT_FALSE(std::filesystem::exists(root / "game/mixed_case.img"));
    // The generators ran too.
    EXPECT_TRUE(std::filesystem::exists(root / "game/Sounds.SNL"));
    EXPECT_TRUE(std::filesystem::exists(root / "game/LSounds.SNL"));
}

TEST_F(BuilderTest, OnlyRunsTheNamedGenerators) {
    ShareSources();
    Put("data/game/Game.ini", "x");
    // Copying the game folder is a named step too, so with only sounds chosen Game.ini stays
    // behind.
    ASSERT_EQ(0, Run("--quiet --only sounds --src " + Host("data") + " --out " + Host("game")))
        << Get("log.txt");
    EXPECT_TRUE(std::filesystem::exists(root / "game/Sounds.SNL"));
    EXPECT_FALSE(std::filesystem::exists(root / "game/Game.ini"));
}

TEST_F(BuilderTest, TheTestPackageAndPagesGoOnlyIntoTheTestsDataFolder) {
    const std::string src(TOV_SOURCE_DIR);
    ASSERT_EQ(0, Run("--quiet --src " + src + "/data --out " + Host("game"))) << Get("log.txt");
    EXPECT_TRUE(std::filesystem::exists(root / "game/LobbyUI.UWP"));
    EXPECT_FALSE(std::filesystem::exists(root / "game/Test.uwp"));
    EXPECT_FALSE(std::filesystem::exists(root / "game/KWL/KWL_TEST"));
    // The same builder run on the tests' own data folder, with the copy step named beside the
    // others because --only leaves out whatever is not listed.
    ASSERT_EQ(0, Run("--quiet --only copy,uipackages,uitestpage,art_font8 --src " + src +
                     "/tests/data --out " + Host("testdata")))
        << Get("log.txt");
    for (const char* f : {"Test.uwp", "Font_8.BFT", "KWL/KWL_TEST/Page.kwl", "KWL/KWL_TEST/Pic.img"})
        EXPECT_TRUE(std::filesystem::exists(root / "testdata" / f)) << f;
    EXPECT_FALSE(std::filesystem::exists(root / "testdata/LobbyUI.UWP"));
}

TEST_F(BuilderTest, FailuresEndWithAnErrorCode) {
    // 2 stands for a command line that cannot be used, here an option without its value and an
    // unknown one; 1 stands for a build that failed.
    EXPECT_EQ(2, Run("--src"));
    EXPECT_EQ(2, Run("--bogus"));
    // No data/game folder to copy.
    EXPECT_EQ(1, Run("--quiet --src " + Host("nodata") + " --out " + Host("game")));
    EXPECT_NE(std::string::npos, Get("log.txt").find("error")) << Get("log.txt");
    // The game folder cannot be made under a file.
    Put("file", "x");
    // Gives the copy step a valid source, so the failure comes from the output path alone.
    Put("data/game/a.ini", "");
    EXPECT_EQ(1, Run("--quiet --src " + Host("data") + " --out " + Host("file/game")));
}

TEST_F(BuilderTest, ListsTheGenerators) {
    ASSERT_EQ(0, Run("--list"));
    // The line break in the search makes sure the name ends its line and is not just the start of
    // a longer one.
    EXPECT_NE(std::string::npos, Get("log.txt").find("sounds\n")) << Get("log.txt");
}

} // namespace
