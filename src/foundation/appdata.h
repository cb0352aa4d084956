#pragma once
#include "tovfarray.h"
#include "tovstring.h"
#include "userkey.h"

class TOVEngine;
class TOVCanvas;
class TOVFont;
class TOVImgManager;
class PlugInHost;
class ContentService;
class FriendsStore;
class GameConnection;

// The one block of application-wide data, embedded in the application object. Scenes, seat records and forms
// hold a plain pointer to it.
class AppData {
public:
    enum { kFontCount = 5, kPageCount = 9, kLevelCount = 10, kBotSettingCount = 23 };

    // pagePaths by index (3 is never set).
    enum {
        kPageChatLog = 0,
        kPageHelp = 1,
        kPageTableHelp = 2,
        kPageTableRank = 4,
        kPagePlayAgain = 5,
        kPageLobbyRank = 6,
        kPageLoading = 7,
        kPageAbout = 8
    };

    // botSettings by index, in the order of their keys in section Bot of the save file.
    enum {
        kBotRoomMin1Waiting = 0,
        kBotRoomMax1Waiting,
        kBotRoomMin2Waiting,
        kBotRoomMax2Waiting,
        kBotRoomMin3Waiting,
        kBotRoomMax3Waiting,
        kBotRoomMinWaitingPercentCreate,
        kBotRoomMaxWaitingPercentIdleJoin,
        kBotRoomMaxWaitingPercentNotIdleJoin,
        kBotRoomMinIdleUsers,
        kBotRoomMaxIdleUsers,
        kBotRoomMaxIdlePercentCreate,
        kBotRoomCreateTableIdRange,
        kBotRoomJoinTableIdRange,
        kBotRoomMinStayOnTable,
        kBotRoomMaxStayOnTable,
        kBotRoomMinStayWhenIdle,
        kBotRoomMaxStayWhenIdle,
        kBotPlayMinPlay,
        kBotPlayMaxPlay,
        kBotPlayMinThinkTime,
        kBotPlayMaxThinkTime,
        kBotPlayPercentPlayAgain
    };

    AppData();
    ~AppData() {}
    AppData(const AppData&) = delete;
    AppData& operator=(const AppData&) = delete;

    // Game.ini and the save file; a missing file or key keeps the built-in default.
    void LoadSettings();
    // Writes Sound, Poc, AllCash and SoundVol into the save file, keeping every other key it holds.
    void SaveSettings();
    // The page image pack, the five fonts and the page paths of the language. The earlier pack and fonts are
    // dropped once the new ones are stored; a missing font stays NULL.
    void LoadLobbyResources();
    // Drops the pack and the fonts (at the end of the application).
    void ReleaseLobbyResources();

    // A new font from the host in the given colour; NULL when the host gives none.
    static TOVFont* CreateFont(AppData* app, unsigned int colour);
    // The friends store's key of a user: "word1-word0", both unsigned decimal.
    static TOVString FriendKey(int word0, int word1);
    // 1 when the friends store lists the user's key. Looked up in the set LoadFriends made, which AddFriend
    // keeps up to date: nothing but the module adds to the store.
    int IsFriend(int word0, int word1) const;
    void LoadFriends(); // the set of the store's keys, read again
    // Stores the user as a friend with the value the store is given for new friends; 0 without a store.
    int AddFriend(int word0, int word1);
    void RemoveBlockedUser(const UserKey& key); // the first equal key only
    void RemoveBlockedBy(const UserKey& key);

    // The longest prefix of text that fits maxWidth pixels (measured on the canvas, in font when given; the
    // canvas keeps that font). 1 when the text was cut. maxWidth < 0 gives one space.
    int FitTextToWidth(TOVString& out, const TOVString& text, int maxWidth, TOVFont* font);
    // value in at most width characters, shortened with K, M or B; empty for width <= 4.
    TOVString FormatShortNumber(int value, int width);

    // The save file's place below the save folder.
    TOVString GetSaveFilePath() const;
    // The server address used when the launch block carries none.
    static const char16_t* DefaultServerUrl() { return u"http://game.cobalt-holdem.example:80"; }

    TOVEngine* engine;
    TOVString dataFolder;
    TOVString saveFolder;
    TOVString extraText; // kept, not used
    TOVString serverPagePath;
    TOVString noticePageUrl;
    TOVString serverUrl;
    TOVFArray<UserKey> blockedUsers;
    TOVFArray<UserKey> blockedBy;
    int language; // 1 English, 2 simplified Chinese, 3 Hong Kong, 4 traditional Chinese
    int soundVol;
    int volumeScale;
    int dataVersion;
    FriendsStore* friendsStore;
    TOVFArray<UserKey> friendSet; // the store's keys as user keys, ordered by Before
    TOVCanvas* canvas;
    TOVFont* fonts[kFontCount];
    PlugInHost* plugInHost;
    void* plugIn; // kept, not used
    ContentService* contentService;
    TOVImgManager* pageImages;
    TOVString pagePaths[kPageCount];
    GameConnection* connection; // NULL when the host gave none
    UserKey ownKey;
    TOVString ownName;
    int allCash;
    int tableChips;
    int balance;
    int exchangeRate1;
    int exchangeRate2;
    int sound;
    int poc;
    int tableId;
    int chipsRequired;
    int tableLoadStep;
    int levelThresholds[kLevelCount];
    int tableFee;
    int disconnected;
    unsigned int botMode;
    int botSettings[kBotSettingCount];
};
