// Leaving, the lost connection and the players' information.
#include <string>
#include <vector>

#include "duvucpanel.h"
#include "referencepicture.h"
#include "tableformsfixture.h"
#include "tovimage.h"

namespace {

// Opens the leave question as form 2 and the lost connection notice as form 9, presses their keys
// and reads what the table was told.
class Notices : public TableFormTest {};

TEST_F(Notices, LeaveConfirmationClosesOnEitherKeyAndTheTableHearsWhich) {
    for (int key : {2, 3}) {
        SCOPED_TRACE(key);
        // The whole list is compared below, so the command of the round before has to go.
        table.commands.clear();
        ASSERT_NE(nullptr, Open(2, 150));
        Key(key);
        EXPECT_EQ(std::vector<int>{key == 2 ? 3002 : 3003}, table.commands);
        Run(300);
        EXPECT_EQ(nullptr, OpenForm(3001));
    }
}

TEST_F(Notices, EitherKeyOfTheConnectionLostNoticeEndsTheTableWithCodeFive) {
    for (int key : {10002, 10003}) {
        SCOPED_TRACE(key);
        table.calls.clear();
        auto* notice = static_cast<TableDisconnectedForm*>(Open(9, 150));
        ASSERT_NE(nullptr, notice);
        notice->table = &table; // given by the opener after showing
        // The table has to be set by this point, because the key press is what ends it.
        Press(Find(key));
        EXPECT_EQ((std::vector<std::string>{"end 5"}), table.calls);
        Run(300);
        EXPECT_EQ(nullptr, OpenForm(10001));
    }
}

TEST_F(Notices, TheConnectionLostNoticeWithoutItsTableOnlyCloses) {
    Open(9, 150);
    // The table was never given, so the key has nothing to end and the form only closes.
    Key(2);
    Run(300);
    EXPECT_EQ(nullptr, OpenForm(10001));
}

// Opens the information page, form 4, over a cast that leaves seat 2 empty. A seat's frame, texts
// and picture are looked up by ids counted from its number.
class Players : public TableFormTest {
protected:
    void SetUp() override {
        TableFormTest::SetUp();
        SeatCast();
    }
    // A missing control reads "(none)", which keeps it apart from one with an empty text.
    std::string Text(int id) { return Find(id) ? U8(Find(id)->GetText()) : "(none)"; }
    TOVImage* Picture(int seat) {
        // The panels of neighbouring seats are 7 ids apart, so seat 3 has kPanelBase + 21. The
        // panel itself must exist; a panel without an image gives null.
        auto* panel = static_cast<DUVUCPanel*>(Find(PlayerInfoForm::kPanelBase + 7 * seat));
        return dynamic_cast<TOVImage*>(panel->GetGrpObject());
    }
    int FrameShown(int seat) { return Find(PlayerInfoForm::kFrameBase + seat)->IsVisible(); }
};

TEST_F(Players, EachSeatShowsItsNameLevelChipsAndPicture) {
    ASSERT_NE(nullptr, Open(4));
    // Name and level stand in two controls each, and a seat's ids lie 7 after those of the seat
    // before. So 5017 is a chips text of seat 1, and 5021, which is 5007 + 14, the level of seat
    // 2.
    EXPECT_EQ("Ann", Text(5005));
    EXPECT_EQ("Ann", Text(5006));
    EXPECT_EQ(Ui(23) + "3", Text(5007));
    EXPECT_EQ(Ui(23) + "3", Text(5008));
    EXPECT_EQ(Ui(24) + "5000", Text(5009));
    // A negative amount keeps its sign.
    EXPECT_EQ(Ui(24) + "-40", Text(5017));
    for (int seat : {0, 1, 3}) {
        SCOPED_TRACE(seat);
        EXPECT_TRUE(FrameShown(seat));
        TOVImage* p = Picture(seat);
        ASSERT_NE(nullptr, p);
        EXPECT_EQ(32, p->width);
        EXPECT_EQ(32, p->height);
        // A higher count would mean that the form kept a reference of its own and the image
        // outlived its panel.
        EXPECT_EQ(1, p->GetRefCount()); // the panel's alone
    }
    // Seat 2 is empty: its frame hides, its texts come from its record all the same.
    EXPECT_FALSE(FrameShown(2));
    EXPECT_EQ(nullptr, Picture(2));
    EXPECT_EQ("", Text(5019));
    EXPECT_EQ(Ui(23) + "0", Text(5021));
    Render();
    EXPECT_EQ("", MatchReference(&host.canvas, TOV_SOURCE_DIR "/tests/unit/tableforms/ref/players.png",
                                 TOV_BINARY_DIR "/tableforms/players.png"));
}

TEST_F(Players, FourTakenSeatsLookRight) {
    // Fills the seat the cast leaves empty, so that four frames show at once.
    table.seats[2].key = UserKey(4004, 4);
    table.seats[2].name = u"Dan";
    table.seats[2].level = 10;
    table.seats[2].chips = 999999;
    table.seats[2].avatarPath = u"Avatar_3.img";
    Open(4);
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_TRUE(FrameShown(seat)) << seat;
    Render();
    EXPECT_EQ("", MatchReference(&host.canvas, TOV_SOURCE_DIR "/tests/unit/tableforms/ref/players_four.png",
                                 TOV_BINARY_DIR "/tableforms/players_four.png"));
}

TEST_F(Players, ALongNameIsCutToWhatFitsWithoutAnEllipsis) {
    table.seats[1].name = u"Bartholomew the Great";
    Open(4);
    const std::string shown = Text(5013);
    EXPECT_LT(shown.size(), std::string("Bartholomew the Great").size());
    // Found at position 0, the shown text is a plain beginning of the name, cut at its end.
    EXPECT_EQ(0u, std::string("Bartholomew the Great").find(shown));
    EXPECT_EQ(std::string::npos, shown.find(".."));
    TOVFont* font = Find(5013)->GetFont();
    // The width depends on the font, so the control's own font goes onto the canvas before the
    // text is measured against 41 pixels.
    host.canvas.SetFont(font);
    EXPECT_LE(host.canvas.GetTextExtent(Find(5013)->GetText()).x, 41);
}

TEST_F(Players, APicturePathThatIsNotPlainLoadsNothing) {
    // The refused forms are a file prefix, steps upwards, a leading separator, an empty part, a
    // scheme other than http, and a step upwards inside an http address.
    const char16_t* refused[] = {u"file\\C:\\x.img", u"..\\..\\x.img", u"\\\\host\\x.img", u"/etc/passwd",
                                 u"a//b.img", u"ftp://host/x.img", u"http://host/../x.img"};
    for (const char16_t* path : refused) {
        SCOPED_TRACE(U8(TOVString(path)));
        table.seats[1].avatarPath = path;
        // Cleared before the form opens, so the count below covers this path alone.
        host.queries.clear();
        Open(4);
        EXPECT_TRUE(FrameShown(1));
        EXPECT_EQ(nullptr, Picture(1));
        // An accepted picture costs one such query, so a count of 2 shows that the path on seat 1
        // did not even get an image object.
        EXPECT_EQ(2, host.QueryCount(7, 256)); // seats 0 and 3 only
        OpenForm(5001)->CloseForm(0);
        Run(100);
    }
}

TEST_F(Players, AnAddressOrAMissingFileIsAskedForAndShowsAnEmptyPicture) {
    for (const char16_t* path : {u"http://pictures.example/12.img", u"Missing.img"}) {
        table.seats[1].avatarPath = path;
        Open(4);
        TOVImage* p = Picture(1);
        ASSERT_NE(nullptr, p); // this host fetches nothing from the network
        // The image object is there but has no size, and drawing the page with it must still work.
        EXPECT_EQ(0, p->width);
        Render();
        OpenForm(5001)->CloseForm(0);
        Run(100);
    }
}

TEST_F(Players, WithoutPhotoImagesTheFramesStillShow) {
    // Set before the form opens, since the pictures are asked for then. The frame depends on the
    // seat being taken, not on its picture.
    host.hasPhotos = false;
    Open(4);
    EXPECT_TRUE(FrameShown(0));
    EXPECT_EQ(nullptr, Picture(0));
}

TEST_F(Players, EachCloseKeyClosesAndBringsTheSoftKeysBack) {
    for (int key : {5002, 5003, 5040}) {
        SCOPED_TRACE(key);
        table.calls.clear();
        Open(4);
        Press(Find(key));
        // Called back at the press, before the form has finished closing.
        EXPECT_EQ(1, table.Count("slide in"));
        Run(400);
        EXPECT_EQ(nullptr, OpenForm(5001));
    }
}

} // namespace
