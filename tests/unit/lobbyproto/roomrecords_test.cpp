// The room's user and table records: construction, seating, references, free seats, levels, picture paths.
#include <gtest/gtest.h>

#include "roomtable.h"
#include "roomuser.h"

namespace {

std::u16string U16(const TOVString& s) {
    return std::u16string(reinterpret_cast<const char16_t*>(s.Text()));
}

// Makes a path printable for failure messages. Units outside ASCII become question marks, which is
// enough because the result is never compared.
std::string Narrow(const char16_t* s) {
    std::string out;
    for (; *s; ++s)
        out += *s < 0x80 ? (char)*s : '?';
    return out;
}

// A table and a few users, each user held once by the test as the users grid would hold it.
struct Room : ::testing::Test {
    // Starts as null because TearDown runs even when SetUp fails, and it tests this pointer.
    RoomTable* table = nullptr;
    std::vector<RoomUser*> users;

    void SetUp() override {
        table = RoomTable::Create(6, TOVString(u"ignored"));
        ASSERT_NE(nullptr, table);
    }
    void TearDown() override {
        // Releasing the table gives back its references to the seated users, so the loop below
        // then drops the ones the test holds.
        if (table) table->Release();
        for (RoomUser* u : users)
            u->Release();
    }
    // The caller gets a borrowed pointer: the reference from Create belongs to users and is
    // released in TearDown. The seat is set here because AddUser takes no seat and leaves that to
    // the record.
    RoomUser* User(int w0, int w1, int seat) {
        RoomUser* u = RoomUser::Create(w0, w1, TOVString(u"u"));
        u->seat = seat;
        users.push_back(u);
        return u;
    }
};

TEST(RoomUserCreate, FieldsAfterConstruction) {
    RoomUser* u = RoomUser::Create(5, 7, TOVString(u"Nia"));
    ASSERT_NE(nullptr, u);
    EXPECT_TRUE(u->key == UserKey(5, 7));
    EXPECT_EQ(u"Nia", U16(u->name));
    EXPECT_EQ(1, u->kind);
    EXPECT_EQ(0, u->extraValue);
    EXPECT_EQ(0, u->popupValue);
    // -1 means at no table. The seat of a new record is 0, so only tableId tells whether the user
    // is seated.
    EXPECT_EQ(-1, u->tableId);
    EXPECT_EQ(-1, u->ownMarker);
    EXPECT_EQ(0, u->chips);
    EXPECT_EQ(0, u->score);
    EXPECT_EQ(1, u->infoNeeded);
    EXPECT_EQ(RoomUserIdle, u->status);
    EXPECT_EQ(0, u->level);
    EXPECT_EQ(0, u->blocked);
    EXPECT_EQ(0, u->seat);
    EXPECT_EQ(0, u->picturePath.GetLength());
    // The single reference belongs to whoever called Create, and the Release below ends the
    // record.
    EXPECT_EQ(1, u->GetRefCount());
    u->Release();
}

// The message reader's empty string holds only its terminator; it is as empty as no string at all.
TEST(RoomUserCreate, EmptyNameBecomesQuestionMark) {
    TOVString readEmpty;
    readEmpty.Assign(nullptr, 0);
    // The size counts the terminator, so a check for size 0 would miss this string and leave the
    // user without a visible name.
    ASSERT_EQ(1, readEmpty.GetSize());
    const TOVString none;
    const TOVString* names[] = {&readEmpty, &none};
    for (const TOVString* name : names) {
        RoomUser* u = RoomUser::Create(1, 2, *name);
        EXPECT_EQ(u"?", U16(u->name));
        u->Release();
    }
    // A single space is a name like any other; only a string without units is replaced.
    RoomUser* spaced = RoomUser::Create(1, 2, TOVString(u" "));
    EXPECT_EQ(u" ", U16(spaced->name));
    spaced->Release();
}

TEST_F(Room, AddUserSeatsOnceAndTakesOneReference) {
    RoomUser* a = User(1, 2, 0);
    EXPECT_EQ(0, table->AddUser(a));
    // Adding a seated user again also returns 0, so the return value does not tell whether
    // anything changed.
    EXPECT_EQ(0, table->AddUser(a));
    // A second record with the same key is the same user.
    RoomUser* twin = User(1, 2, 3);
    table->AddUser(twin);
    EXPECT_EQ(1, table->GetUserCount());
    EXPECT_EQ(a, table->GetUser(0));
    // One reference is the fixture's and one the table's; the repeated call must not take a third,
    // since removal gives back only one.
    EXPECT_EQ(2, a->GetRefCount());
    EXPECT_EQ(1, twin->GetRefCount());
    EXPECT_EQ(6, a->tableId);
    // The twin was turned away because its key is already seated, so its record is untouched and
    // still says it is at no table.
    EXPECT_EQ(-1, twin->tableId);
    EXPECT_EQ(nullptr, table->GetUser(1));
    EXPECT_EQ(nullptr, table->GetUser(-1));
}

TEST_F(Room, AddUserMovesOnlyAnEmptyTableToWaiting) {
    struct Case {
        int before;
        int after;
    } cases[] = {{RoomTableEmpty, RoomTableWaiting},
                 {RoomTableWaiting, RoomTableWaiting},
                 {RoomTablePlaying, RoomTablePlaying}};
    RoomUser* a = User(1, 2, 0);
    for (const Case& c : cases) {
        // Returns the table to a known start: nobody seated and the state empty. The next call
        // seats the user, and only then is the state under test forced.
        table->RemoveAllUsers();
        table->AddUser(a);
        table->state = c.before;
        // Already seated: nothing is added, the state rule still applies.
        table->AddUser(a);
        EXPECT_EQ(c.after, table->state) << c.before;
        EXPECT_EQ(1, table->GetUserCount());
    }
    // A null user is ignored and the count stays at 1.
    table->AddUser(nullptr);
    EXPECT_EQ(1, table->GetUserCount());
}

TEST_F(Room, FindUserByKey) {
    RoomUser* a = User(1, 2, 0);
    RoomUser* b = User(3, 4, 1);
    table->AddUser(a);
    table->AddUser(b);
    EXPECT_EQ(b, table->FindUser(UserKey(3, 4)));
    // (4, 3) has the right words in the wrong order, and (1, 0) shares only word0 with a seated
    // user, so both words must match in their places.
    EXPECT_EQ(nullptr, table->FindUser(UserKey(4, 3)));
    EXPECT_EQ(nullptr, table->FindUser(UserKey(1, 0)));
}

TEST_F(Room, FindFreeSeatIsTheLowestSeatNobodyHolds) {
    // The table has seats 0 to 3. Values outside that range, such as -1 or 7, block nothing, and
    // two users on one seat block only that one: seats 0, 0, 1, 2 leave 3 free although four users
    // sit there.
    struct Case {
        std::vector<int> seats;
        int free;
    } cases[] = {{{}, 0},           {{0, 2}, 1},          {{0, 1, 2, 3}, -1}, {{1, 2, 3}, 0},
                 {{-1, 0, 1}, 2},   {{3, 2, 1}, 0},       {{0, 0, 1, 2}, 3},  {{7, 0}, 1},
                 {{-1, -1, -1}, 0}, {{0, 1, 2, 3, 3}, -1}};
    for (const Case& c : cases) {
        table->RemoveAllUsers();
        // Each user gets a new key, taken from the growing users list, because AddUser would
        // refuse a repeated key and the case would run with fewer seats taken than it lists.
        for (size_t i = 0; i < c.seats.size(); ++i)
            table->AddUser(User(100 + (int)users.size(), 1, c.seats[i]));
        EXPECT_EQ(c.free, table->FindFreeSeat()) << "with " << c.seats.size() << " users";
    }
}

TEST_F(Room, RemovingTheLastSeatedUserLeavesTheState) {
    RoomUser* a = User(1, 2, 0);
    table->AddUser(a);
    EXPECT_EQ(0, table->RemoveUser(a));
    EXPECT_EQ(0, table->GetUserCount());
    // Taking out the last user by RemoveUser does not reset the state, so a table can be waiting
    // with nobody at it. RemoveAllUsers does reset it.
    EXPECT_EQ(RoomTableWaiting, table->state);
    EXPECT_EQ(-1, a->tableId);
    EXPECT_EQ(1, a->GetRefCount());
}

TEST_F(Room, RemovingSomebodyNotSeatedEmptiesOnlyAnEmptyTable) {
    RoomUser* a = User(1, 2, 0);
    RoomUser* stranger = User(9, 9, 1);
    table->state = RoomTablePlaying;
    // Nobody matches and nobody is seated, and this is the path that sets the state to empty, even
    // from playing.
    table->RemoveUser(stranger);
    EXPECT_EQ(RoomTableEmpty, table->state);

    table->AddUser(a);
    // Set after AddUser, which has just moved the empty table to waiting. With one user seated,
    // the failed removal below must leave the state alone.
    table->state = RoomTablePlaying;
    table->RemoveUser(stranger);
    EXPECT_EQ(RoomTablePlaying, table->state);
    EXPECT_EQ(1, table->GetUserCount());
    table->RemoveUser(nullptr);
    EXPECT_EQ(1, table->GetUserCount());
}

// Removal goes by key: another record of the same user unseats the seated one.
TEST_F(Room, RemoveUserGoesByKey) {
    RoomUser* a = User(1, 2, 0);
    RoomUser* b = User(3, 4, 1);
    RoomUser* aAgain = User(1, 2, 2);
    table->AddUser(a);
    table->AddUser(b);
    table->RemoveUser(aAgain);
    ASSERT_EQ(1, table->GetUserCount());
    EXPECT_EQ(b, table->GetUser(0));
    // The seated record is the one updated and released, not the one passed in, so the caller's
    // pointer and the table's may differ.
    EXPECT_EQ(-1, a->tableId);
    EXPECT_EQ(1, a->GetRefCount());
}

TEST_F(Room, RemoveAllUsersUnseatsEverybodyAndDropsTheirReferences) {
    RoomUser* a = User(1, 2, 0);
    RoomUser* b = User(3, 4, 1);
    table->AddUser(a);
    table->AddUser(b);
    // Starts from playing so that the reset to empty shows; unlike RemoveUser, clearing the table
    // also sets its state.
    table->state = RoomTablePlaying;
    table->RemoveAllUsers();
    EXPECT_EQ(0, table->GetUserCount());
    EXPECT_EQ(RoomTableEmpty, table->state);
    for (RoomUser* u : {a, b}) {
        EXPECT_EQ(-1, u->tableId);
        EXPECT_EQ(1, u->GetRefCount());
    }
}

// The table's reference may be the last one: a user the grid dropped lives on until unseated.
TEST(RoomTableRelease, DropsTheReferencesOfItsSeatedUsers) {
    // Made without the fixture, because the reference counts are driven by hand here and TearDown
    // would release the records again.
    RoomTable* table = RoomTable::Create(0, TOVString());
    RoomUser* kept = RoomUser::Create(1, 2, TOVString(u"k"));
    RoomUser* left = RoomUser::Create(3, 4, TOVString(u"l"));
    table->AddUser(kept);
    table->AddUser(left);
    left->Release(); // the users grid let go; the table still seats it
    EXPECT_EQ(1, left->GetRefCount());
    // left must not be touched after this line, since the table held its last reference. kept goes
    // from 2 to 1, and its tableId is reset just as if it had been removed.
    table->Release(); // frees the table's references; the sanitizer checks that left is gone exactly once
    EXPECT_EQ(1, kept->GetRefCount());
    EXPECT_EQ(-1, kept->tableId);
    kept->Release();
}

TEST(RoomUserLevel, LargestLevelWhoseThresholdTheScoreReaches) {
    // Entry i is the threshold of level i + 1. A score of 399 misses the 400 of level 4 and stays
    // at 3, while 25600 reaches level 10 exactly.
    const int t[10] = {0, 100, 200, 400, 800, 1600, 3200, 6400, 12800, 25600};
    struct Case {
        int score;
        int level;
    } cases[] = {{-5, 1},     {0, 1},           {99, 1},
                 {100, 2},    {399, 3},         {25599, 9},
                 {25600, 10}, {0x7FFFFFFF, 10}, {(int)0x80000000, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(c.level, RoomUser::LevelForScore(c.score, t)) << c.score;
}

// Thresholds are the server's: tested from 10 down, whatever their order.
TEST(RoomUserLevel, UnorderedThresholdsAreTestedFromTheTop) {
    const int t[10] = {500, 10, 20, 30, 40, 50, 60, 70, 80, 1000};
    // 85 fails level 10 (1000) but reaches level 9 (80), and the search stops there. Counting up
    // from level 1 would have stopped at once on the 500.
    EXPECT_EQ(9, RoomUser::LevelForScore(85, t));
    EXPECT_EQ(10, RoomUser::LevelForScore(1000, t));
    // Reaches none of the thresholds, not even that of level 1, so 1 is the floor rather than
    // something earned.
    EXPECT_EQ(1, RoomUser::LevelForScore(5, t));
    // The entries not listed are zero too, so a score of 0 already meets the first one tested,
    // level 10.
    const int zeros[10] = {0};
    EXPECT_EQ(10, RoomUser::LevelForScore(0, zeros));

    RoomUser* u = RoomUser::Create(1, 2, TOVString(u"x"));
    u->score = 25;
    // 25 misses 1000 and then 80 down to 30, and first reaches the 20 of level 3. The level is
    // both returned and stored in the record.
    EXPECT_EQ(3, u->UpdateLevel(t));
    EXPECT_EQ(3, u->level);
    u->Release();
}

TEST(RoomUserPicture, OnlyPlainRelativePathsAreSafe) {
    // The refused paths are empty, name a drive or scheme, begin with a separator, double one,
    // have .. as a whole part or contain a tab. Slash and backslash count alike, even mixed, and
    // a..b.png passes because its dots lie inside a name.
    struct Case {
        const char16_t* path;
        int safe;
    } cases[] = {
        {u"12.png", 1},
        {u"pics\\12.png", 1},
        {u"pics/a/12.img", 1},
        {u"a..b.png", 1},
        {u"", 0},
        {u"file\\C:\\x.img", 0},
        {u"C:\\x.img", 0},
        {u"http://host/x.png", 0},
        {u"..\\..\\x", 0},
        {u"pics\\..\\..\\x", 0},
        {u"pics/..", 0},
        {u"\\\\host\\x", 0},
        {u"\\x.png", 0},
        {u"/etc/passwd", 0},
        {u"pics\\\\x.png", 0},
        {u"pics//x.png", 0},
        {u"pics\\/x.png", 0},
        {u"a\tb.png", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.safe, RoomUser::IsSafePicturePath(TOVString(c.path))) << Narrow(c.path);

    RoomUser* u = RoomUser::Create(1, 2, TOVString(u"x"));
    // A new record has an empty path, which is refused, so no extra check for a missing picture is
    // needed.
    EXPECT_EQ(0, u->HasSafePicturePath());
    u->picturePath = u"..\\x";
    // The path is judged when asked about, not when stored, so code that uses picturePath has to
    // ask first.
    EXPECT_EQ(0, u->HasSafePicturePath());
    EXPECT_EQ(u"..\\x", U16(u->picturePath)); // kept as read
    u->picturePath = u"7.png";
    EXPECT_EQ(1, u->HasSafePicturePath());
    u->Release();
}

} // namespace
