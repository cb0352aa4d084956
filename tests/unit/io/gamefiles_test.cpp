// Every file the module opens from the game folder, by the exact spelling it uses: the host's file system
// tells case apart, so "LobbyUI.uwp" would not open "LobbyUI.UWP".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct GameFile {
    const char* path; // below the game folder, '/' between folders
    bool built;       // false: the scene that opens it is not written yet, so its file may still be absent
};

// The names as the module writes them. A row turns to built when its scene lands.
const GameFile kGameFiles[] = {
    {"Game.ini", true},
    {"KWLInfo.ini", true},
    {"Lobby.ini", true},
    {"LobbyUI.UWP", true},
    {"PlayUI.uwp", true},
    {"BG_LogoUI.IMG", true},
    {"QC_loading_BG.img", true},
    {"LoadingPic.RPK", true},
    {"Lobby_KWL.RPK", true},
    {"Font_8.BFT", true},
    {"LSounds.SNL", true},
    {"Sounds.SNL", true},
    {"QC_PlayUI.IMG", true},
    {"Cards_All.RPK", true},
    {"SmallPic.RPK", true},
    {"Chip.RPK", true},
    {"PlayUI_Cue_POC.ark", true},
    {"LobbyUI_Cue_Ok.ark", true},
    {"WonBroad.ark", true},
    {"Cue_User_Act.ark", true},
    {"KWL_ChatLog.kwl", true},
    {"KWL_PlayUI_Rank.kwl", true},
    {"KWL/KWL_EN/KWL_PlayUI_Help.kwl", true},
    {"KWL/KWL_EN/KWL_PlayAgain.kwl", true},
    {"KWL/KWL_CN/KWL_PlayUI_Help.kwl", true},
    {"KWL/KWL_CN/KWL_PlayAgain.kwl", true},
    {"KWL/KWL_HK/KWL_PlayUI_Help.kwl", true},
    {"KWL/KWL_HK/KWL_PlayAgain.kwl", true},
    {"KWL/KWL_TW/KWL_PlayUI_Help.kwl", true},
    {"KWL/KWL_TW/KWL_PlayAgain.kwl", true},
    {"KWL/KWL_EN/KWL_Help.kwl", true},
    {"KWL/KWL_EN/KWL_LobbyUI_Rank.kwl", true},
    {"KWL/KWL_EN/KWL_Loading.kwl", true},
    {"KWL/KWL_EN/KWL_About.kwl", true},
};

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
    return s;
}

std::string FileName(const std::string& path) {
    size_t at = path.rfind('/');
    return at == std::string::npos ? path : path.substr(at + 1);
}

// Every entry of the game folder, as relative paths with '/'.
std::vector<std::string> GameFolderEntries() {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(TOV_GAME_DIR))
        out.push_back(fs::relative(e.path(), TOV_GAME_DIR).generic_string());
    return out;
}

TEST(GameFilesTest, EveryFileOfABuiltSceneExistsWithTheModulesSpelling) {
    for (const GameFile& f : kGameFiles) {
        if (!f.built) continue;
        EXPECT_TRUE(fs::is_regular_file(fs::path(TOV_GAME_DIR) / f.path)) << f.path;
    }
}

TEST(GameFilesTest, NoEntryDiffersFromAModuleNameOnlyInCase) {
    std::vector<std::string> entries = GameFolderEntries();
    for (const GameFile& f : kGameFiles)
        for (const std::string& e : entries)
            if (Lower(e) == Lower(f.path)) {
                EXPECT_EQ(std::string(f.path), e);
            }
}

// The module's sources name their data files in UTF-16 literals; each such name must be one of the table's,
// spelled the same, so a new scene cannot open a file the table (and the game folder) does not know.
TEST(GameFilesTest, EveryDataFileNamedInTheModuleIsListed) {
    std::set<std::string> known;
    for (const GameFile& f : kGameFiles)
        known.insert(FileName(f.path));
    known.insert("GameSave.cfg"); // in the save folder, written by the module itself
    const std::regex literal(
        "u\"(?:[^\"\\\\]|\\\\.)*?([A-Za-z0-9_]+\\.(?:ini|INI|uwp|UWP|img|IMG|RPK|rpk|BFT|bft|"
        "SNL|snl|ark|ARK|kwl|KWL|cfg))\"");
    int found = 0;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(TOV_SOURCE_DIR) / "src")) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m) {
            ++found;
            EXPECT_EQ(1u, known.count((*m)[1].str())) << (*m)[1].str() << " in " << e.path().filename();
        }
    }
    EXPECT_GE(found, 10); // the scan itself still finds the names
}

} // namespace
