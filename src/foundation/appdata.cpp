/*
 * Reads and writes the settings, holds the lobby's image pack and fonts, keeps the friend and
 * block lists, and shortens text and numbers for display. LoadSettings and SaveSettings work on
 * ini files below dataFolder and saveFolder, so both folders must be set first. LoadLobbyResources
 * picks the page paths by the language that LoadSettings read, and therefore comes after it.
 * IsFriend searches friendSet, which LoadFriends fills from the store and AddFriend extends, both
 * through InsertKey so that it stays sorted. The destructor releases nothing, so
 * ReleaseLobbyResources has to run before the object goes.
 */
#include "appdata.h"

#include "friendsstore.h"
#include "tovcanvas.h"
#include "tovengine.h"
#include "tovfont.h"
#include "tovimgmanager.h"
#include "tovinifile.h"

namespace {
// One bot setting: its slot in botSettings, its key in the save file, and the value used both at
// construction and when the file lacks the key.
struct BotKey {
    int index;
    const char16_t* key;
    int fallback;
};

// Read in this order: index 6 comes right after index 0.
const BotKey* BotKeys(int* n) {
    // The indices cover 0 to 22 once each, so one pass over the table fills every slot of
    // botSettings. A new entry needs a larger kBotSettingCount too, or its write lands past the
    // array.
    static constexpr BotKey keys[] = {
        {0, u"Bot\\VAR_ROOM_MIN_1WAITING_TABLE", 0},
        {6, u"Bot\\VAR_ROOM_MIN_WAITING_TABLE_PERCENT_CREATE_NEW_TABLE", 70},
        {1, u"Bot\\VAR_ROOM_MAX_1WAITING_TABLE", 1},
        {2, u"Bot\\VAR_ROOM_MIN_2WAITING_TABLE", 0},
        {3, u"Bot\\VAR_ROOM_MAX_2WAITING_TABLE", 1},
        {4, u"Bot\\VAR_ROOM_MIN_3WAITING_TABLE", 0},
        {5, u"Bot\\VAR_ROOM_MAX_3WAITING_TABLE", 3},
        {7, u"Bot\\VAR_ROOM_MAX_WAITING_TABLE_PERCENT_IDLE_JOIN_OTHERS", 80},
        {8, u"Bot\\VAR_ROOM_MAX_WAITING_TABLE_PERCENT_NIDLE_JOIN_OTHERS", 20},
        {9, u"Bot\\VAR_ROOM_MIN_IDLE_USERS", 1},
        {10, u"Bot\\VAR_ROOM_MAX_IDLE_USERS", 2},
        {11, u"Bot\\VAR_ROOM_MAX_IDLE_USERS_PERCENT_CREATE_NEW_TABLE", 30},
        {12, u"Bot\\VAR_ROOM_CREATE_NEW_TABLE_ID_RANGE", 10},
        {13, u"Bot\\VAR_ROOM_JOIN_TABLE_ID_RANGE", 7},
        {14, u"Bot\\VAR_ROOM_MIN_TIME_STAY_ON_TABLE", 90},
        {15, u"Bot\\VAR_ROOM_MAX_TIME_STAY_ON_TABLE", 190},
        {16, u"Bot\\VAR_ROOM_MIN_TIME_STAY_WHEN_IDLE", 90},
        {17, u"Bot\\VAR_ROOM_MAX_TIME_STAY_WHEN_IDLE", 190},
        {18, u"Bot\\VAR_PLAY_MIN_PLAY", 2},
        {19, u"Bot\\VAR_PLAY_MAX_PLAY", 4},
        {20, u"Bot\\VAR_PLAY_MIN_THINKTIME", 6},
        {21, u"Bot\\VAR_PLAY_MAX_THINKTIME", 10},
        {22, u"Bot\\VAR_PLAY_PERCENT_PLAYAGAIN", 95},
    };
    *n = (int)(sizeof(keys) / sizeof(keys[0]));
    return keys;
}

unsigned int FontColour(int i) {
    static constexpr unsigned int colours[AppData::kFontCount] = {0xFFFF, 0x0000, 0xF64C, 0x0FFF, 0x8451};
    return colours[i];
}

// The key's value read as a signed decimal, or fallback when the file lacks it.
int ReadInt(TOVIniFile* ini, const char16_t* key, int fallback) {
    TOVString value;
    if (ini->GetKey(TOVString(key), value) != 0) return fallback;
    return TOVTextUtil::Atoi(value);
}

void WriteInt(TOVIniFile* ini, const char16_t* key, int v) {
    TOVString name(key);
    TOVString value(v, 1);
    // A nonzero result from SetKey leads to CreateKey, so the first save into a new file adds the
    // keys.
    if (ini->SetKey(name, value, 0) != 0) ini->CreateKey(name, value);
}

void RemoveFirst(TOVFArray<UserKey>& list, const UserKey& key) {
    // Later duplicates stay, and a key that is not listed changes nothing.
    for (int i = 0; i < list.GetSize(); ++i) {
        if (*list.GetAt(i) == key) {
            list.Remove(i, 1);
            return;
        }
    }
}
} // namespace

AppData::AppData()
    : engine(nullptr), language(1), soundVol(0), volumeScale(1), dataVersion(0), friendsStore(nullptr),
      canvas(nullptr), plugInHost(nullptr), plugIn(nullptr), contentService(nullptr), pageImages(nullptr),
      connection(nullptr), allCash(0), tableChips(0), balance(0), exchangeRate1(0), exchangeRate2(0),
      sound(1), poc(1), tableId(0), chipsRequired(1), tableLoadStep(0), tableFee(0), disconnected(0),
      botMode(0) {
    for (int i = 0; i < kFontCount; ++i)
        fonts[i] = nullptr;
    for (int i = 0; i < kLevelCount; ++i)
        levelThresholds[i] = 0;
    int n = 0;
    const BotKey* keys = BotKeys(&n);
    for (int i = 0; i < n; ++i)
        botSettings[keys[i].index] = keys[i].fallback;
}

TOVString AppData::GetSaveFilePath() const {
    TOVString path(saveFolder);
    path *= u"Q72Cobalt\\GameSave.cfg";
    return path;
}

void AppData::LoadSettings() {
    TOVIniFile* game = TOVIniFile::Create();
    // Without an ini object dataVersion keeps the constructor's 0; with one, a missing key gives
    // 0x10000 instead.
    if (game) {
        game->LoadFmFile(dataFolder + u"Game.ini");
        dataVersion = ReadInt(game, u"StdInfo\\Version", 0x10000);
        game->Release();
    }

    TOVIniFile* save = TOVIniFile::Create();
    if (!save) return;
    save->LoadFmFile(GetSaveFilePath());
    language = ReadInt(save, u"QCB\\Language", 1);
    sound = ReadInt(save, u"QCB\\Sound", 1);
    poc = ReadInt(save, u"QCB\\Poc", 1);
    allCash = ReadInt(save, u"QCB\\AllCash", 0);
    soundVol = ReadInt(save, u"QCB\\SoundVol", 0);
    TOVString ai;
    // Read with Atou rather than through ReadInt because botMode is unsigned.
    botMode = save->GetKey(TOVString(u"QCB\\AI"), ai) == 0 ? TOVTextUtil::Atou(ai) : 0;
    int n = 0;
    const BotKey* keys = BotKeys(&n);
    for (int i = 0; i < n; ++i)
        botSettings[keys[i].index] = ReadInt(save, keys[i].key, keys[i].fallback);
    save->Release();
}

void AppData::SaveSettings() {
    TOVString path = GetSaveFilePath();
    TOVIniFile* ini = TOVIniFile::Create();
    if (!ini) return;
    // SaveToFile writes what this object holds, so the old contents are loaded first. Language, AI
    // and the Bot keys are not set below and survive only this way.
    int loaded = ini->LoadFmFile(path);
    // A file that exists but cannot be read is left alone: writing would lose every key we never write.
    if (loaded != TOVIoObject::kOk && loaded != TOVIoObject::kMissing) {
        ini->Release();
        return;
    }
    WriteInt(ini, u"QCB\\Sound", sound);
    WriteInt(ini, u"QCB\\Poc", poc);
    WriteInt(ini, u"QCB\\AllCash", allCash);
    WriteInt(ini, u"QCB\\SoundVol", soundVol);
    ini->SaveToFile(path);
    ini->Release();
}

TOVFont* AppData::CreateFont(AppData* app, unsigned int colour) {
    if (!app || !app->engine) return nullptr;
    TOVFont* font = static_cast<TOVFont*>(app->engine->Query(kHostNewFont));
    // The caller owns the font's reference; the lobby fonts give theirs back in LoadLobbyResources
    // or ReleaseLobbyResources.
    if (font) font->SetColor(colour);
    return font;
}

void AppData::LoadLobbyResources() {
    TOVImgManager* oldPages = pageImages;
    pageImages = TOVImgManager::Create();
    if (pageImages) pageImages->LoadFmFile(dataFolder + u"Lobby_KWL.RPK");
    if (oldPages) oldPages->Release();

    for (int i = 0; i < kFontCount; ++i) {
        TOVFont* old = fonts[i];
        fonts[i] = CreateFont(this, FontColour(i));
        if (fonts[i]) {
            fonts[i]->LoadFmFile(dataFolder + u"Font_8.BFT");
            // Set again after the load, so the font ends up with this colour whatever loading does
            // to it.
            fonts[i]->SetColor(FontColour(i));
        }
        if (old) old->Release();
    }

    const char16_t* folder;
    // Language 1 and any unknown number, such as 0 or 9 from an edited save file, get the English
    // folder.
    switch (language) {
    case 2:
        folder = u"KWL\\KWL_CN\\";
        break;
    case 3:
        folder = u"KWL\\KWL_HK\\";
        break;
    case 4:
        folder = u"KWL\\KWL_TW\\";
        break;
    default:
        folder = u"KWL\\KWL_EN\\";
        break;
    }
    static constexpr struct {
        int index;
        const char16_t* file;
    } pages[] = {
        {kPageChatLog, u"KWL_ChatLog.kwl"},       {kPageHelp, u"KWL_Help.kwl"},
        {kPageTableHelp, u"KWL_PlayUI_Help.kwl"}, {kPageTableRank, u"KWL_PlayUI_Rank.kwl"},
        {kPagePlayAgain, u"KWL_PlayAgain.kwl"},   {kPageLobbyRank, u"KWL_LobbyUI_Rank.kwl"},
        {kPageLoading, u"KWL_Loading.kwl"},       {kPageAbout, u"KWL_About.kwl"},
    };
    // The paths leave out dataFolder, unlike the pack and font files above. Language 2 gives
    // KWL\KWL_CN\KWL_Help.kwl for kPageHelp.
    for (const auto& page : pages)
        pagePaths[page.index] = TOVString(folder) + page.file;
}

void AppData::ReleaseLobbyResources() {
    // The pointers are cleared after release, so a second call does nothing and a later
    // LoadLobbyResources does not release them again.
    if (pageImages) pageImages->Release();
    pageImages = nullptr;
    for (int i = 0; i < kFontCount; ++i) {
        if (fonts[i]) fonts[i]->Release();
        fonts[i] = nullptr;
    }
}

TOVString AppData::FriendKey(int word0, int word1) {
    // The casts keep a minus sign out of the key, where it would look like the separator: word0 5
    // and word1 -1 give "4294967295-5".
    return TOVString((unsigned int)word1, 1) + u"-" + TOVString((unsigned int)word0, 1);
}

namespace {
// The order of the friends set: unsigned, word1 first.
int Before(const UserKey& a, const UserKey& b) {
    if (a.word1 != b.word1) return (unsigned)a.word1 < (unsigned)b.word1;
    return (unsigned)a.word0 < (unsigned)b.word0;
}

// Where key is or would go in the ordered set.
int LowerBound(const TOVFArray<UserKey>& set, const UserKey& key) {
    // Entries below lo come before key, and entries from hi on do not; the loop ends when the two
    // meet. The result equals the size when the set is empty or every entry comes before key, so
    // callers must test it before indexing.
    int lo = 0, hi = set.GetSize();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (Before(set[mid], key))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

void InsertKey(TOVFArray<UserKey>& set, const UserKey& key) {
    const int at = LowerBound(set, key);
    if (at < set.GetSize() && set[at] == key) return;
    // InsertAt opens the slot at the sorted position. If it reports a negative result the key is
    // left out and the set stays ordered.
    if (set.InsertAt(at) >= 0) set[at] = key;
}

// The user key a store key names; 0 for a key that FriendKey never writes (it cannot match a user).
int ParseFriendKey(const TOVString& text, UserKey* key) {
    const int n = text.GetLength();
    const TOVString::Unit* u = text.Text();
    unsigned long long words[2] = {0, 0};
    int part = 0, digits = 0;
    for (int i = 0; i < n; ++i) {
        // One separator is accepted, and only after a digit. A second one falls through to the
        // digit test below and is refused.
        if (u[i] == '-' && part == 0 && digits > 0) {
            part = 1;
            digits = 0;
            continue;
        }
        // A digit after a leading zero is refused, so "0-5" is valid but "05-1" is not; each user
        // has exactly one accepted spelling.
        if (u[i] < '0' || u[i] > '9' || (digits == 1 && words[part] == 0)) return 0;
        words[part] = words[part] * 10 + (u[i] - '0');
        // Testing after every digit keeps the product within 64 bits, however long the text is.
        if (words[part] > 0xFFFFFFFFull) return 0;
        ++digits;
    }
    // Turns away the empty text, "12" and "12-". For "7-5" the part before the dash, 7, becomes
    // word1 and 5 becomes word0.
    if (part != 1 || digits == 0) return 0;
    *key = UserKey((int)(unsigned)words[1], (int)(unsigned)words[0]);
    return 1;
}
} // namespace

int AppData::IsFriend(int word0, int word1) const {
    if (!friendsStore) return 0;
    const UserKey key(word0, word1);
    const int at = LowerBound(friendSet, key);
    return at < friendSet.GetSize() && friendSet[at] == key;
}

void AppData::LoadFriends() {
    // Emptied before the store is tested, so a missing store leaves no friends from an earlier
    // load.
    friendSet.RemoveAll();
    if (!friendsStore) return;
    TOVStrings keys;
    friendsStore->ListKeys(keys);
    UserKey key;
    // The store's key order does not matter: InsertKey puts each key in its place and skips
    // duplicates.
    for (int i = 0; i < keys.GetSize(); ++i)
        if (ParseFriendKey(*keys.GetAt(i), &key)) InsertKey(friendSet, key);
}

int AppData::AddFriend(int word0, int word1) {
    if (!friendsStore) return 0;
    friendsStore->AddEntry(FriendKey(word0, word1), TOVString(u"N/A"));
    InsertKey(friendSet, UserKey(word0, word1));
    return 1;
}

void AppData::RemoveBlockedUser(const UserKey& key) {
    RemoveFirst(blockedUsers, key);
}

void AppData::RemoveBlockedBy(const UserKey& key) {
    RemoveFirst(blockedBy, key);
}

int AppData::FitTextToWidth(TOVString& out, const TOVString& text, int maxWidth, TOVFont* font) {
    if (maxWidth < 0) {
        out = u" ";
        return 0;
    }
    if (!canvas) { // nothing to measure with: leave the text whole
        if (&out != &text) out = text;
        return 0;
    }
    if (font) canvas->SetFont(font);
    TOVFont* measure = canvas->GetFont();
    // With no font on the canvas the whole length counts as fitting, and the text passes
    // unchanged.
    const int fit = measure ? measure->CountFittingUnits(text, maxWidth) : text.GetLength();
    if (fit < text.GetLength()) {
        // The prefix is built in a temporary because out and text may be the same object.
        TOVString cut = text.Left(fit);
        out = cut;
        return 1;
    }
    if (&out != &text) out = text;
    return 0;
}

TOVString AppData::FormatShortNumber(int value, int width) {
    if (width <= 4) return TOVString();
    // The cap also protects limit: 10^18 fits a signed 64-bit integer, while 10^19 does not.
    if (width > 18) width = 18; // beyond this every 32-bit value fits anyway
    // 64 bits: the most negative value has no 32-bit magnitude, and 10^width may not fit 32 bits.
    long long limit = 1;
    for (int i = 0; i < width; ++i)
        limit *= 10;
    const bool negative = value < 0;
    long long v = value;
    if (negative) {
        limit /= 10; // the minus sign takes a place
        v = -v;
    }
    TOVString s(value, 1);
    int i = 0;
    // limit is the first magnitude too long for the places left. 1234567 in width 5 starts at
    // 100000, becomes "1234K" with limit 10000, and stops. -1234567 starts at 10000, becomes
    // "-1234K" with limit 1000, which is still too long, then "-1M". Division drops the remainder,
    // so 1999999 in width 5 gives "1999K".
    while (v >= limit) {
        ++i;
        v /= 1000;
        s = negative ? TOVString(u"-") + TOVString((int)v, 1) : TOVString((int)v, 1);
        limit /= 10; // the suffix takes a place
        if (i == 1)
            s += u"K";
        else if (i == 2)
            s += u"M";
        else if (i == 3)
            s += u"B";
        else
            return TOVString();
    }
    return s;
}
