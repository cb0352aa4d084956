#include "roomuser.h"

#include <new>
#include <utility>

#include "tovpath.h"

RoomUser* RoomUser::Create(int word0, int word1, TOVString name) {
    return new (std::nothrow) RoomUser(word0, word1, std::move(name));
}

RoomUser::RoomUser(int word0, int word1, TOVString givenName)
    : key(word0, word1), name(std::move(givenName)), kind(1), extraValue(0), popupValue(0), tableId(-1),
      ownMarker(-1), infoNeeded(1), status(RoomUserIdle), level(0), blocked(0), seat(0), listRow(-1) {
    // A name read from an empty wire string holds only its terminator: it is empty too.
    if (name.GetLength() == 0) name = u"?";
}

int RoomUser::LevelForScore(int score, const int thresholds[kLevelCount]) {
    if (!thresholds) return 1;
    for (int level = kLevelCount; level >= 1; --level) {
        if (score >= thresholds[level - 1]) return level;
    }
    return 1;
}

int RoomUser::UpdateLevel(const int thresholds[kLevelCount]) {
    level = LevelForScore(score, thresholds);
    return level;
}

int RoomUser::IsSafePicturePath(const TOVString& path) {
    if (!TOVPath::IsSafeRelative(path)) return 0;
    // "a\\b" or "a//b" can still reach a host share or another server once the loader joins the path.
    const unsigned short* u = path.Text();
    int n = path.GetLength();
    for (int i = 1; i < n; ++i) {
        int sep = u[i] == '\\' || u[i] == '/';
        int prevSep = u[i - 1] == '\\' || u[i - 1] == '/';
        if (sep && prevSep) return 0;
    }
    return 1;
}
