/*
 * Checks how AppData loads and saves its settings, loads fonts and page paths, and keeps friends
 * and block lists. In the settings tests LoadSettings fills the fields from Game.ini and the save
 * file, SaveSettings writes four of them back, and the file is then read through a separate ini
 * object, so the checks do not rest on values still in memory. The resource tests put a FakeEngine
 * in the host's place and count the fonts it makes. The friend tests use that engine's store,
 * whose keys take effect when LoadFriends reads them.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "appdata.h"
#include "foundationkit.h"
#include "tovfont.h"
#include "tovimgmanager.h"
#include "tovinifile.h"

using namespace foundationkit;

namespace {

// Each test gets its own temporary folder. The member dir has to stay declared before saveFile,
// whose initializer uses it. dataFolder ends in a slash and saveFolder does not, and only the game
// folder is created, so a test without a save file also starts without its folders.
struct SettingsFixture : ::testing::Test {
    TempDir dir;
    AppData data;
    fs::path saveFile = dir.path / "save" / "Q72Cobalt" / "GameSave.cfg";

    SettingsFixture() {
        data.dataFolder = TOVString::FromUtf8((dir.path.string() + "/game/").c_str());
        data.saveFolder = TOVString::FromUtf8((dir.path.string() + "/save").c_str());
        fs::create_directories(dir.path / "game");
    }
    // The value of a key as a fresh ini object reads it back; "<missing>" when absent.
    std::string Saved(const char16_t* key) {
        TOVIniFile* ini = TOVIniFile::Create();
        ini->LoadFmFile(TOVString::FromUtf8(saveFile.string().c_str()));
        TOVString value;
        std::string result = ini->GetKey(TOVString(key), value) == 0 ? U8(value) : "<missing>";
        ini->Release();
        return result;
    }
};

TEST_F(SettingsFixture, MissingFilesGiveEveryDefault) {
    data.LoadSettings();
    // 0x10000 is 65536, so the 65538 that a later test puts in Game.ini cannot be mistaken for the
    // default.
    EXPECT_EQ(0x10000, data.dataVersion);
    EXPECT_EQ(1, data.language);
    EXPECT_EQ(1, data.sound);
    EXPECT_EQ(1, data.poc);
    EXPECT_EQ(0, data.allCash);
    EXPECT_EQ(0, data.soundVol);
    EXPECT_EQ(0u, data.botMode);
    // Listed in the order of the bot setting indexes, so a setting inserted in the middle shifts
    // all the entries after it.
    const int defaults[AppData::kBotSettingCount] = {0,  1, 0,  1,   0,  3,   70, 80, 20, 1,  2, 30,
                                                     10, 7, 90, 190, 90, 190, 2,  4,  6,  10, 95};
    for (int i = 0; i < AppData::kBotSettingCount; ++i)
        EXPECT_EQ(defaults[i], data.botSettings[i]) << i;
}

TEST_F(SettingsFixture, ReadsGameVersionAndEveryKey) {
    WriteFile(dir.path / "game" / "Game.ini", "[StdInfo]\nVersion=65538\n");
    WriteFile(saveFile, "[QCB]\nLanguage=3\nSound=0\nPoc=0\nAllCash=-250\nSoundVol=40\nAI=1\n"
                        "[Bot]\nVAR_ROOM_MIN_WAITING_TABLE_PERCENT_CREATE_NEW_TABLE=55\n"
                        "VAR_PLAY_PERCENT_PLAYAGAIN=12\nVAR_ROOM_JOIN_TABLE_ID_RANGE=3\n");
    data.LoadSettings();
    EXPECT_EQ(65538, data.dataVersion);
    EXPECT_EQ(3, data.language);
    EXPECT_EQ(0, data.sound);
    EXPECT_EQ(0, data.poc);
    EXPECT_EQ(-250, data.allCash);
    EXPECT_EQ(40, data.soundVol);
    EXPECT_EQ(1u, data.botMode);
    EXPECT_EQ(55, data.botSettings[AppData::kBotRoomMinWaitingPercentCreate]);
    EXPECT_EQ(12, data.botSettings[AppData::kBotPlayPercentPlayAgain]);
    EXPECT_EQ(3, data.botSettings[AppData::kBotRoomJoinTableIdRange]);
    // One key left out of a section that is present must still get its own default, 1.
    EXPECT_EQ(1, data.botSettings[AppData::kBotRoomMax1Waiting]); // not in the file
}

// 4294967295 is beyond the int32 range. Read like the signed settings it would be held at
// 2147483647, so this key needs its own unsigned path.
TEST_F(SettingsFixture, BotModeIsReadUnsigned) {
    WriteFile(saveFile, "[QCB]\nAI=4294967295\n");
    data.LoadSettings();
    EXPECT_EQ(0xFFFFFFFFu, data.botMode);
}

TEST_F(SettingsFixture, OnlySoundInTheFileThenSavedGivesTheFourKeys) {
    WriteFile(saveFile, "[QCB]\nSound=0\n");
    data.LoadSettings();
    EXPECT_EQ(0, data.sound);
    EXPECT_EQ(1, data.poc);
    EXPECT_EQ(1, data.language);
    EXPECT_EQ(0u, data.botMode);

    // Saving writes the three keys that were absent with their defaults, next to the one the file
    // had.
    data.SaveSettings();
    EXPECT_EQ("0", Saved(u"QCB\\Sound"));
    EXPECT_EQ("1", Saved(u"QCB\\Poc"));
    EXPECT_EQ("0", Saved(u"QCB\\AllCash"));
    EXPECT_EQ("0", Saved(u"QCB\\SoundVol"));
    // Language and AI are never written.
    EXPECT_EQ("<missing>", Saved(u"QCB\\Language"));
    EXPECT_EQ("<missing>", Saved(u"QCB\\AI"));
}

TEST_F(SettingsFixture, SavingKeepsTheKeysItNeverWrites) {
    WriteFile(saveFile, "[QCB]\nSound=0\nLanguage=4\nAI=4294967295\n"
                        "[Bot]\nVAR_ROOM_MIN_IDLE_USERS=9\nVAR_PLAY_MAX_PLAY=11\n");
    data.LoadSettings();
    data.sound = 1;
    data.poc = 0;
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value has no
    // plain literal of that type.
    data.allCash = -2147483647 - 1;
    data.soundVol = 75;
    data.language = 2; // changed in memory, but never saved
    data.botMode = 0;
    data.SaveSettings();
    EXPECT_EQ("1", Saved(u"QCB\\Sound"));
    EXPECT_EQ("0", Saved(u"QCB\\Poc"));
    EXPECT_EQ("-2147483648", Saved(u"QCB\\AllCash"));
    EXPECT_EQ("75", Saved(u"QCB\\SoundVol"));
    EXPECT_EQ("4", Saved(u"QCB\\Language"));
    EXPECT_EQ("4294967295", Saved(u"QCB\\AI"));
    EXPECT_EQ("9", Saved(u"Bot\\VAR_ROOM_MIN_IDLE_USERS"));
    EXPECT_EQ("11", Saved(u"Bot\\VAR_PLAY_MAX_PLAY"));

    // A second object that shares only the save folder shows that the values came from the file.
    // Language is 4 again, as the 2 set in memory was never written.
    AppData again;
    again.saveFolder = data.saveFolder;
    again.LoadSettings();
    EXPECT_EQ(-2147483647 - 1, again.allCash);
    EXPECT_EQ(4, again.language);
}

// Numbers past the int32 range hold at its limits and are written back so, never wrapped; the language is
// used as read and never written, and a push-to-talk value other than 0 and 1 stays as it is.
TEST_F(SettingsFixture, SaveNumbersPastTheInt32RangeHoldAtItsLimits) {
    // 4294967296 is 2 to the power 32 and would become 0 if it were cut to 32 bits, so AllCash
    // tells holding at the limit from wrapping. Sound has too many digits even for 64 bits.
    WriteFile(saveFile, "[QCB]\nSound=99999999999999999999999\nPoc=-2147483649\nAllCash=4294967296\n"
                        "SoundVol=-99999999999\nLanguage=2147483648\n"
                        "[Bot]\nVAR_PLAY_MAX_PLAY=3000000000\n");
    data.LoadSettings();
    EXPECT_EQ(2147483647, data.sound);
    EXPECT_EQ(-2147483647 - 1, data.poc);
    EXPECT_EQ(2147483647, data.allCash);
    EXPECT_EQ(-2147483647 - 1, data.soundVol);
    EXPECT_EQ(2147483647, data.language);
    EXPECT_EQ(2147483647, data.botSettings[AppData::kBotPlayMaxPlay]);

    data.SaveSettings();
    EXPECT_EQ("2147483647", Saved(u"QCB\\Sound"));
    EXPECT_EQ("-2147483648", Saved(u"QCB\\Poc"));
    EXPECT_EQ("2147483647", Saved(u"QCB\\AllCash"));
    EXPECT_EQ("-2147483648", Saved(u"QCB\\SoundVol"));
    // In memory the language was held at 2147483647, but the file keeps its own text because
    // saving does not touch this key.
    EXPECT_EQ("2147483648", Saved(u"QCB\\Language"));
}

// A save killed before its rename leaves a temporary file; the next start clears those of writers that are
// gone (and its own), never one a running process may still be writing.
TEST_F(SettingsFixture, StaleTemporaryFilesOfTheSaveAreRemovedAtStart) {
    WriteFile(saveFile, "[QCB]\nSound=0\n");
    const fs::path folder = saveFile.parent_path();
    // The number after "tmp" is a process id. This one is chosen so high that no running process
    // is expected to have it.
    const fs::path gone = folder / "GameSave.cfg.tmp2147483646";
    // A file with this process's own id can only be left over from an earlier process that had the
    // same id, as nothing has been saved yet.
    const fs::path own = folder / ("GameSave.cfg.tmp" + std::to_string(getpid()));
    // The parent process is certain to be another one that is still running while the test does.
    const fs::path running = folder / ("GameSave.cfg.tmp" + std::to_string(getppid()));
    const fs::path other = folder / "Other.cfg.tmp2147483646";
    // "12x" is not a whole number, so the file cannot be tied to a process and has to stay.
    const fs::path notPid = folder / "GameSave.cfg.tmp12x";
    for (const fs::path& p : {gone, own, running, other, notPid})
        WriteFile(p, "[QCB]\nSound=1\n");

    data.LoadSettings();
    EXPECT_EQ(0, data.sound);
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_FALSE(fs::exists(own));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fs::exists(notPid));

    data.SaveSettings();
    int left = 0;
    for (const auto& e : fs::directory_iterator(folder))
        left += e.path().filename().string().rfind("GameSave.cfg.tmp", 0) == 0;
    // The two left are the parent's file and the one ending in "12x".
    EXPECT_EQ(2, left) << "saving leaves no temporary file of its own";
}

TEST_F(SettingsFixture, MissingSaveFileIsWrittenWithTheKeysInTheirOrder) {
    data.sound = 0;
    // No save folder exists yet, so saving has to create the folders as well as the file.
    data.SaveSettings();
    ASSERT_TRUE(fs::exists(saveFile));
    EXPECT_EQ("0", Saved(u"QCB\\Sound"));
    // A new file gets the keys in the order they are written: Sound, Poc, AllCash, SoundVol.
    const std::string text = ReadFile(saveFile);
    size_t last = 0;
    // The equals sign keeps "Sound=" from matching "SoundVol=". Each position must not lie before
    // the last one, which proves the order.
    for (const char* key : {"Sound=", "Poc=", "AllCash=", "SoundVol="}) {
        size_t at = text.find(key);
        ASSERT_NE(std::string::npos, at) << key;
        EXPECT_LE(last, at) << key << " in\n" << text;
        last = at;
    }
}

TEST_F(SettingsFixture, DamagedSaveFileIsLeftAsItIs) {
    // A NUL byte and bytes that are no UTF-8: the ini reader refuses the file.
    const char raw[] = "[QCB]\nLanguage=3\nSound=0\n\0\xff\xfe[Bot]\nVAR_PLAY_MAX_PLAY=5\n";
    // The length is passed because a string built from the pointer alone would end at the NUL
    // byte. Subtracting 1 drops only the terminator that the literal adds.
    const std::string damaged(raw, sizeof raw - 1);
    WriteFile(saveFile, damaged);
    data.LoadSettings();
    EXPECT_EQ(1, data.language) << "what cannot be read gives the defaults";
    data.sound = 1;
    data.SaveSettings();
    // Saving must not replace a file it could not read. A rewrite would hold only the four saved
    // keys and lose the bot settings that are still in there.
    EXPECT_EQ(damaged, ReadFile(saveFile));
}

TEST_F(SettingsFixture, EmptySaveFolderPutsTheFileBelowTheEmptyFolder) {
    data.saveFolder = TOVString();
    // With an empty folder the path gets no leading separator and stays relative.
    EXPECT_EQ("Q72Cobalt\\GameSave.cfg", U8(data.GetSaveFilePath()));
}

// ---- Fonts, page pack and page paths ----

struct ResourceFixture : ::testing::Test {
    FakeEngine engine;
    AppData data;
    ResourceFixture() {
        data.engine = &engine;
        data.dataFolder = TOVString::FromUtf8(TOV_GAME_DIR "/");
    }
    ~ResourceFixture() override { data.ReleaseLobbyResources(); }
};

TEST_F(ResourceFixture, PagePathsFollowTheLanguage) {
    // Only 1 to 4 have a folder of their own; 7, 0 and -1 show that other values fall back to the
    // English one.
    struct LanguageCase {
        int language;
        const char* folder;
    } cases[] = {{1, "KWL\\KWL_EN\\"}, {2, "KWL\\KWL_CN\\"}, {3, "KWL\\KWL_HK\\"}, {4, "KWL\\KWL_TW\\"},
                 {7, "KWL\\KWL_EN\\"}, {0, "KWL\\KWL_EN\\"}, {-1, "KWL\\KWL_EN\\"}};
    const char* files[AppData::kPageCount] = {
        "KWL_ChatLog.kwl",     "KWL_Help.kwl",      "KWL_PlayUI_Help.kwl",  nullptr,
        "KWL_PlayUI_Rank.kwl", "KWL_PlayAgain.kwl", "KWL_LobbyUI_Rank.kwl", "KWL_Loading.kwl",
        "KWL_About.kwl"};
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.language);
        data.language = c.language;
        // The same object is loaded again for each language, so paths left from the language
        // before would show up as wrong here.
        data.LoadLobbyResources();
        for (int i = 0; i < AppData::kPageCount; ++i) {
            if (files[i])
                EXPECT_EQ(std::string(c.folder) + files[i], U8(data.pagePaths[i])) << i;
            else
                EXPECT_EQ("", U8(data.pagePaths[i])) << "index 3 is never set";
        }
    }
}

TEST_F(ResourceFixture, FiveFontsInTheirColoursAndThePagePack) {
    data.LoadLobbyResources();
    const unsigned long colours[AppData::kFontCount] = {0xFFFF, 0x0000, 0xF64C, 0x0FFF, 0x8451};
    for (int i = 0; i < AppData::kFontCount; ++i) {
        ASSERT_NE(nullptr, data.fonts[i]) << i;
        EXPECT_EQ(colours[i], data.fonts[i]->GetColor()) << i;
    }
    EXPECT_NE(nullptr, data.pageImages);
    EXPECT_EQ(5, engine.fontsMade);
    EXPECT_EQ(5, engine.QueryCount(0, 5));
}

TEST_F(ResourceFixture, LoadingAgainReplacesTheFontsAndPack) {
    data.LoadLobbyResources();
    TOVFont* first = data.fonts[0];
    // The extra reference keeps the old font alive through the second load. Without it the count
    // could not be read afterwards, and a new font might even get the same address and make the
    // comparison fail.
    first->AddRef(); // a holder of its own, as a grid would be
    data.LoadLobbyResources();
    EXPECT_NE(first, data.fonts[0]);
    EXPECT_EQ(1, first->GetRefCount()) << "the data block dropped its reference";
    first->Release();
    // Five fonts for each of the two loads.
    EXPECT_EQ(10, engine.fontsMade);
}

TEST_F(ResourceFixture, NoFontFromTheHostLeavesThemEmpty) {
    engine.hasFonts = false;
    data.LoadLobbyResources();
    for (int i = 0; i < AppData::kFontCount; ++i)
        EXPECT_EQ(nullptr, data.fonts[i]);
    EXPECT_EQ(nullptr, AppData::CreateFont(&data, 0xFFFF));
    // A host without fonts must not stop the load early, because the page paths are still needed.
    EXPECT_EQ("KWL\\KWL_EN\\KWL_Help.kwl", U8(data.pagePaths[AppData::kPageHelp]));
}

TEST(CreateFont, NeedsAnEngine) {
    AppData data;
    // Covers a data block without an engine, and then no data block at all.
    EXPECT_EQ(nullptr, AppData::CreateFont(&data, 0xFFFF));
    EXPECT_EQ(nullptr, AppData::CreateFont(nullptr, 0xFFFF));
}

// ---- Friends and block lists ----

// The store's keys are read when the lobby starts (LoadFriends); only AddFriend changes them later.
TEST(IsFriend, LooksUpTheUnsignedKeyText) {
    FakeEngine engine;
    AppData data;
    struct FriendCase {
        std::vector<std::u16string> keys;
        int word0, word1;
        int expected;
    } cases[] = {
        {{u"4294967295-5"}, 5, -1, 1}, // word1 first, both unsigned
        {{u"5-4294967295"}, 5, -1, 0}, {{u"-1-5"}, 5, -1, 0}, {{u"300-7", u"12-345"}, 345, 12, 1},
        {{u"12-3450"}, 345, 12, 0},    {{}, 0, 0, 0},         {{u"0-0"}, 0, 0, 1},
        // Texts that FriendKey never writes name nobody.
        {{u"012-345"}, 345, 12, 0},    {{u"4294967296-0"}, 0, 0, 0}, {{u"12-"}, 0, 12, 0},
        {{u"12-34-5"}, 34, 12, 0},     {{u"12-34", u"12-34", u"1-2"}, 34, 12, 1},
    };
    data.friendsStore = &engine.friends;
    for (const FriendCase& c : cases) {
        engine.friends.keys = c.keys;
        data.LoadFriends();
        EXPECT_EQ(c.expected, data.IsFriend(c.word0, c.word1)) << c.word0 << "," << c.word1;
    }
    // A friend the module adds is one at once, and in the store.
    engine.friends.keys = {u"300-7"};
    data.LoadFriends();
    // word0 = -2 is stored as 4294967294 behind the 9 of word1, and the key goes to the end of the
    // store's list.
    EXPECT_EQ(1, data.AddFriend(-2, 9));
    EXPECT_EQ(1, data.IsFriend(-2, 9));
    EXPECT_EQ(1, data.IsFriend(7, 300));
    EXPECT_EQ((std::vector<std::u16string>{u"300-7", u"9-4294967294"}), engine.friends.keys);
    data.friendsStore = nullptr;
    engine.friends.keys = {u"0-0"};
    EXPECT_EQ(0, data.IsFriend(0, 0)) << "no store, no friends";
}

TEST(BlockLists, RemoveOnlyTheFirstEqualKey) {
    // Pointers to the list and to its remover let one body test both pairs, so the two lists are
    // held to the same rules.
    typedef void (AppData::*Remover)(const UserKey&);
    struct ListCase {
        TOVFArray<UserKey> AppData::*list;
        Remover remove;
    } lists[] = {{&AppData::blockedUsers, &AppData::RemoveBlockedUser},
                 {&AppData::blockedBy, &AppData::RemoveBlockedBy}};
    for (const ListCase& l : lists) {
        AppData data;
        TOVFArray<UserKey>& list = data.*l.list;
        // swapped has the words of a in the other order, which catches a comparison that ignores
        // their position.
        const UserKey a(1, 2), b(3, 4), swapped(2, 1);
        for (const UserKey& k : {a, b, a})
            *list.GetAt(list.Add(1)) = k;
        (data.*l.remove)(swapped); // equal only when both words are
        EXPECT_EQ(3, list.GetSize());
        (data.*l.remove)(a);
        // The list a, b, a becomes b, a: only the first match goes and the rest keep their order.
        // The next removal leaves b, and the one after that finds nothing and changes nothing.
        ASSERT_EQ(2, list.GetSize());
        EXPECT_EQ(b, *list.GetAt(0));
        EXPECT_EQ(a, *list.GetAt(1));
        (data.*l.remove)(a);
        (data.*l.remove)(a);
        ASSERT_EQ(1, list.GetSize());
        EXPECT_EQ(b, *list.GetAt(0));
    }
}

TEST(AppDataDefaults, AsConstructed) {
    AppData data;
    EXPECT_EQ(nullptr, data.engine);
    EXPECT_EQ(nullptr, data.connection);
    EXPECT_EQ(nullptr, data.friendsStore);
    EXPECT_EQ(nullptr, data.contentService);
    // These two start at 1, unlike the zeros and null pointers around them, so clearing the whole
    // object to zero would not be a correct way to set it up.
    EXPECT_EQ(1, data.volumeScale);
    EXPECT_EQ(1, data.chipsRequired);
    EXPECT_EQ(0, data.tableLoadStep);
    EXPECT_EQ(0, data.disconnected);
    EXPECT_EQ(UserKey(0, 0), data.ownKey);
    for (int t : data.levelThresholds)
        EXPECT_EQ(0, t);
    for (TOVFont* f : data.fonts)
        EXPECT_EQ(nullptr, f);
}

} // namespace
