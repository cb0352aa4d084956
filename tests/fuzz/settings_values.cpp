// The save file and Lobby.ini as the module uses their values, not only as the ini reader parses them.
//
// Input: one byte choosing the file (even: the save file, odd: Lobby.ini), then the file's bytes.
// Checks: the save's values survive a save and a new start unchanged (the four written keys as they were
// read, the keys never written as they were in the file), whatever the file held; the lobby's layout keeps
// its divisors, counts and places in their safe ranges.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "appdata.h"
#include "fuzzcheck.h"
#include "fuzzfolder.h"
#include "lobbylayout.h"
#include "quietdebug.h"

using fuzz::Check;

namespace {

// A folder of this process's own, made once.
const std::string& Folder() {
    static const std::string dir = [] {
        const std::string d = FuzzFolder("settings");
        std::filesystem::create_directories(d + "game");
        std::filesystem::create_directories(d + "save/Q72Cobalt");
        return d;
    }();
    return dir;
}

void Write(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), (std::streamsize)size);
}

void Prepare(AppData& app) {
    app.dataFolder = TOVString::FromUtf8((Folder() + "game/").c_str());
    app.saveFolder = TOVString::FromUtf8((Folder() + "save/").c_str());
}

void SaveRoundTrip(const uint8_t* data, size_t size) {
    Write(Folder() + "save/Q72Cobalt/GameSave.cfg", data, size);
    AppData first;
    Prepare(first);
    first.LoadSettings();
    first.SaveSettings();
    AppData again;
    Prepare(again);
    again.LoadSettings();
    Check(again.sound == first.sound && again.poc == first.poc && again.allCash == first.allCash &&
          again.soundVol == first.soundVol);
    Check(again.language == first.language && again.botMode == first.botMode);
    for (int i = 0; i < AppData::kBotSettingCount; ++i)
        Check(again.botSettings[i] == first.botSettings[i]);
}

void LayoutValues(const uint8_t* data, size_t size) {
    Write(Folder() + "game/Lobby.ini", data, size);
    AppData app;
    Prepare(app);
    LobbyLayout* layout = LobbyLayout::Create(&app);
    if (!layout) return;
    layout->ReadAll();
    // Divisors, the table count and the log's length; positions and sizes are free, summed only after Place.
    Check(layout->tableList.row >= 1 && layout->tableList.column >= 1 && layout->tableList.maxTable >= 0 &&
          layout->tableList.maxTable <= LobbyLayout::kMaxTables);
    Check(layout->infoArea.num >= 0 && layout->infoArea.num <= LobbyLayout::kMaxInfoLines);
    Check(layout->infoArea.show >= 0);
    Check(layout->TableBarLines() >= 1 && layout->UserRowsShown() >= 0);
    const int placed[] = {layout->tableList.x,    layout->tableList.rectX, layout->userList.y,
                          layout->infoArea.rectY, layout->pageArea.x,      layout->tableList.lineHeight};
    for (int v : placed) {
        const long long p = LobbyLayout::Place(v);
        Check(p >= -LobbyLayout::kPlaceLimit && p <= LobbyLayout::kPlaceLimit);
        Check(p == v || v < -LobbyLayout::kPlaceLimit || v > LobbyLayout::kPlaceLimit);
    }
    layout->Destroy();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QuietDebug quiet;
    if (size == 0 || size > 64 * 1024) return 0;
    if (data[0] & 1) {
        LayoutValues(data + 1, size - 1);
    } else {
        SaveRoundTrip(data + 1, size - 1);
    }
    return 0;
}
