#pragma once
#include "roomprotocol.h"
#include "tovobject.h"
#include "tovstring.h"
#include "userkey.h"

// RoomUserStatus
enum { RoomUserIdle = 0, RoomUserSeated = 1, RoomUserPlaying = 2 };

// One user of the room. The users grid holds a reference as the row's data, each table that seats the user
// holds one more, and the lobby holds one on its own user. The lobby sets the fields from the room messages;
// the cash, chips, ranks and score are the room's figures as the messages carry them.
class RoomUser : public TOVObject, public RoomStats {
public:
    enum { kLevelCount = 10 };

    // Count 1; the name moves into the record, an empty one is stored as "?". NULL when it cannot be
    // allocated.
    static RoomUser* Create(int word0, int word1, TOVString name);

    void Free() override {}
    void Releasei() override { delete this; }

    // The largest level L in 1..10 whose threshold thresholds[L - 1] is at most score, tested from 10 down;
    // 1 when the score is below all of them.
    static int LevelForScore(int score, const int thresholds[kLevelCount]);
    // level = LevelForScore(score, thresholds); returns it.
    int UpdateLevel(const int thresholds[kLevelCount]);
    void SetStats(const RoomStats& stats) { static_cast<RoomStats&>(*this) = stats; }

    // 1 when path is a plain relative path that may be handed to the picture loader: what
    // TOVPath::IsSafeRelative accepts (no root, drive, scheme or ".." element) and no doubled separator.
    static int IsSafePicturePath(const TOVString& path);
    int HasSafePicturePath() const { return IsSafePicturePath(picturePath); }

    UserKey key;
    TOVString name; // as the server sent it; escape it before it goes into page markup
    int kind;       // 0 or 1: the icon set
    int extraValue;
    int popupValue;
    int tableId;           // -1 none
    int ownMarker;         // 0 on the own user's record, -1 on every other
    int infoNeeded;        // 1 until the full information was asked for or received
    int status;            // RoomUserStatus
    int level;             // 1..10 once computed, 0 before
    int blocked;           // 1 when the own user blocked this user
    int seat;              // 0..3, -1 after standing up
    TOVString picturePath; // as the server sent it; load it only when HasSafePicturePath
    int listRow;           // the user's row in the users grid, kept by the grid; -1 when not listed

protected:
    RoomUser(int word0, int word1, TOVString name);
    ~RoomUser() override {}
};
