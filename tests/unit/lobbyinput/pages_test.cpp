// The lobby's page forms: about, rank and help, the server's pages; the menu commands that open them, the
// messages sent on the way and what each form answers its page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lobbyrig.h"
#include "pageview.h"
#include "roomprotocol.h"
#include "roomuser.h"
#include "standardroom.h"
#include "tovcontrol.h"
#include "userlistgrid.h"

using namespace lobbyrig;
using namespace lobbyrig::cast;

namespace {

// Page requests are put to the forms directly, as a page would do it, and the results are read
// from the form's page view. Forms opened by different commands may share a type id, so the tests
// also check the mode or the address.
class Pages : public StandardRoomTest {
protected:
    // Turned on ahead of the base class's set-up, so the lobby already starts with page views
    // available. A form takes the setting as it opens: the last test turns it off later and then
    // gets forms without a view.
    void SetUp() override {
        rig.engine.hasPageViews = true;
        StandardRoomTest::SetUp();
    }
    template <class Form>
    Form* Opened(int typeId) {
        // Gives the form time to slide in. The cast below is unchecked, so Form must be the class
        // that belongs to typeId; the result is null when no such form is open.
        rig.Wait(400);
        return static_cast<Form*>(rig.OpenForm(typeId));
    }
    // A page's value request: the list after the form's answer.
    static std::vector<std::string> Ask(PageFormBase* form, const std::vector<std::u16string>& values) {
        TOVStrings v;
        for (const std::u16string& s : values)
            v.Add(TOVString(s.c_str()));
        // The form answers by changing the list in place, replacing an entry or adding one, which
        // is why the list is read back after the call. The call goes through the observer base,
        // the way a control reaches its form.
        static_cast<TOVCtrlObserver*>(form)->HandleCtrlMsg(nullptr, PageValueRequest, (unsigned long)&v);
        std::vector<std::string> out;
        for (int i = 0; i < v.GetSize(); ++i)
            out.push_back(U8(v[i]));
        return out;
    }
    std::string Address(PageFormBase* form) { return U8(form->pageView->GetAddress()); }
    // The folder is joined without a separator, so dataFolder has to end with its own.
    std::string GamePage(const char* file) { return "file\\" + U8(rig.app.dataFolder) + "KWL\\KWL_EN\\" + file; }
    // A rank list: week rows 0..4, month 5..9, total 10..14, each named and scored by its index.
    void SendRanks(const char16_t* firstName = u"Ann") {
        // Row i scores 1000 + i, so a cell's text shows which row it was taken from: 1002 is the
        // third of the week, 1014 the last of the total.
        Msg m;
        for (int i = 0; i < 15; ++i)
            m.I(0).S(i == 0 ? TOVString(firstName) : TOVString(u"R") + TOVString(i, 1)).I(1000 + i);
        rig.Send(RankList, m);
    }
};

} // namespace

// Also fixes what happens to a value the form does not know: it comes back unchanged.
TEST_F(Pages, AboutOpensItsPageAnswersTheVersionAndClosesWithTheSoftKeysBack) {
    rig.Command(2035);
    auto* about = Opened<AboutForm>(AboutForm::kTypeId);
    ASSERT_NE(nullptr, about);
    ASSERT_NE(nullptr, about->pageView);
    EXPECT_TRUE(about->pageView->IsPageOpen());
    EXPECT_EQ(GamePage("KWL_About.kwl"), Address(about));
    EXPECT_EQ(1, rig.SoftKeysOut());
    // 65538 is 1 * 65536 + 2: major 1 in the upper 16 bits, minor 2 in the lower, padded to two
    // digits.
    EXPECT_EQ("1.02", Ask(about, {u"version"})[0]) << "data version 65538";
    EXPECT_EQ("other", Ask(about, {u"other"})[0]);
    // The key is handed to both the lobby and the form by hand; the test then expects the form
    // closed and the soft keys back.
    rig.lobby->OnCommand(AboutForm::kCloseKey1, 1, 0);
    about->OnNodeEvent(AboutForm::kCloseKey1, 1, 0);
    rig.Wait(400);
    EXPECT_EQ(nullptr, rig.OpenForm(AboutForm::kTypeId));
    EXPECT_EQ(0, rig.SoftKeysOut());
}

// Two digits are the least, not the most: 5 becomes "05", while 65535 is printed whole. The last
// case sets all 32 bits, so both halves have to be read as unsigned.
TEST(LobbyAboutVersion, MinorHasTwoDigits) {
    struct Case {
        int major, minor;
        const char* text;
    } cases[] = {{1, 0, "1.00"}, {1, 12, "1.12"}, {2, 5, "2.05"}, {0xFFFF, 0xFFFF, "65535.65535"}};
    for (const Case& c : cases)
        EXPECT_EQ(c.text, U8(AboutForm::VersionText(c.major << 16 | c.minor)));
}

TEST_F(Pages, RankPageAsksForRanksAndFillsEveryCellFromTheRowsAndTheOwnStatistics) {
    rig.Command(2007);
    std::vector<Sent> sent = rig.Take();
    // Both requests go out with the command, the own rank first, before the page is on the screen.
    // The ranks themselves arrive later, through SendRanks.
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ(OwnRankRequest, sent[0].code);
    EXPECT_EQ(RankRequest, sent[1].code);
    auto* rank = Opened<LobbyRankHelpPageForm>(LobbyRankHelpPageForm::kTypeId);
    ASSERT_NE(nullptr, rank);
    EXPECT_EQ(LobbyRankHelpPageForm::kRankMode, rank->mode);
    EXPECT_EQ(GamePage("KWL_LobbyUI_Rank.kwl"), Address(rank));
    SendRanks(u"<b>&");
    // The own line, number 6 of each list, is filled from this record and not from the rows of the
    // message. The amounts are chosen beyond eight digits to show the limit: 123456789 is shown as
    // 99999999, and the negative one as -99999999.
    RoomUser* own = rig.lobby->GetOwnUser();
    own->monthRank = 17;
    own->totalCash = 123456789;
    own->weekCash = -123456789;
    own->weekRank = 4;

    struct Case {
        const char16_t* cell;
        const char* text;
    } cases[] = {
        {u"table", "<table border=0 cellspacing=-9 colwidth=60%,40%>"},
        {u"weekname1", "<pre>1. &lt;b&gt;&amp;</pre>"}, // a server's name is text, never markup
        {u"weekname3", "<pre>3. R2</pre>"},
        {u"weekcash3", "<pre>1002</pre>"},
        {u"monthnam1", "<pre>1. R5</pre>"},
        {u"totalcas5", "<pre>1014</pre>"},
        {u"monthnam6", "<pre color=16777088>17. Ann</pre>"},
        {u"totalcas6", "<pre color=16777088>99999999</pre>"},
        {u"weekcash6", "<pre color=16777088>-99999999</pre>"},
        {u"weekname7", "<pre></pre>"},
        {u"weekname0", "<pre></pre>"},
        {u"weeknameX", "<pre></pre>"},
        {u"weekcolor1", "<pre></pre>"},
        {u"fee", "fee"}, // not a rank cell: unchanged
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, Ask(rank, {c.cell})[0]) << U8(std::u16string(c.cell));

    // Every rank list while the page is open loads it again; once closed, nothing is reloaded.
    rank->pageView->LoadPage(TOVString(u"file\\elsewhere"), 0, TOVString(), TOVString(), 0, 0);
    // The view was just sent elsewhere, so finding the rank page's address again proves that the
    // list caused a new load.
    SendRanks();
    EXPECT_EQ(GamePage("KWL_LobbyUI_Rank.kwl"), Address(rank));
}

TEST_F(Pages, ARankNameTooWideForItsColumnEndsInDots) {
    rig.Command(2007);
    auto* rank = Opened<LobbyRankHelpPageForm>(LobbyRankHelpPageForm::kTypeId);
    ASSERT_NE(nullptr, rank);
    SendRanks(u"Averyveryverylongnamethatcannotfit");
    const std::string cell = Ask(rank, {u"weekname1"})[0];
    // Guards the next line: with fewer than nine characters, size() - 9 would wrap round and
    // substr would throw.
    ASSERT_GT(cell.size(), 11u);
    EXPECT_EQ("...</pre>", cell.substr(cell.size() - 9)) << cell;
    // The dots alone would not prove a cut, so the cell must also be shorter than the full name
    // would make it.
    EXPECT_LT(cell.size(), std::string("<pre>1. Averyveryverylongnamethatcannotfit</pre>").size());
}

// Help shares its form type with the rank page, and the mode alone separates them: no ranks are
// requested, cell names are not filled in, and ReloadPage has nothing to do and returns 0.
TEST_F(Pages, HelpPageCompletesImagePathsAndIgnoresRankLists) {
    rig.Command(2042);
    auto* help = Opened<LobbyRankHelpPageForm>(LobbyRankHelpPageForm::kTypeId);
    ASSERT_NE(nullptr, help);
    EXPECT_EQ(LobbyRankHelpPageForm::kHelpMode, help->mode);
    EXPECT_EQ(GamePage("KWL_Help.kwl"), Address(help));
    EXPECT_TRUE(rig.Take(RankRequest).empty());
    // The second entry, "imgpath", tells the form what to do with the first: its %s is replaced by
    // the data folder.
    EXPECT_EQ(U8(rig.app.dataFolder) + "a.img", Ask(help, {u"%sa.img", u"imgpath"})[0]);
    EXPECT_EQ("weekname1", Ask(help, {u"weekname1"})[0]) << "no rank cells in help mode";
    EXPECT_EQ(0, help->ReloadPage());
}

// The form opens before the server has answered, so it starts on the loading page and changes only
// when an acceptable address arrives.
TEST_F(Pages, UserPageShowsLoadingUntilThePlainAddressArrives) {
    rig.lobby->GetUsersGrid()->SetItemIndex(1);
    rig.Tick();
    RoomUser* u = rig.lobby->GetUsersGrid()->GetRowUser(1);
    ASSERT_NE(nullptr, u);
    rig.Take();
    rig.Command(2001);
    std::vector<Sent> sent = rig.Take(UserPageRequest);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(u->key.word0, sent[0].Int(0));
    EXPECT_EQ(u->key.word1, sent[0].Int(1));
    auto* page = Opened<ServerPageForm>(ServerPageForm::kTypeId);
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(GamePage("KWL_Loading.kwl"), Address(page));
    // A colour is answered by adding a second entry behind the name, where the other forms replace
    // the entry. The version stays a list of one, as this form does not answer it.
    EXPECT_EQ((std::vector<std::string>{"TEXT_COLOR1", "9552867"}), Ask(page, {u"TEXT_COLOR1"}));
    EXPECT_EQ((std::vector<std::string>{"TEXT_COLOR2", "16777215"}), Ask(page, {u"TEXT_COLOR2"}));
    EXPECT_EQ((std::vector<std::string>{"version"}), Ask(page, {u"version"}));

    // Addresses that leave the plain form are not loaded: the loading page stays.
    for (const char16_t* hostile : {u"file\\C:\\secret.kwl", u"javascript:x", u"ftp://host/page",
                                    u"http://", u"http://x\n", u""}) {
        // Sent one after the other to the same open form, so no refused address may leave a trace
        // that affects the next one.
        rig.Send(UserPage, Msg().S(hostile));
        EXPECT_EQ(GamePage("KWL_Loading.kwl"), Address(page)) << U8(std::u16string(hostile));
    }
    rig.Send(UserPage, Msg().S(u"http://pages.example/u/7"));
    EXPECT_EQ("http://pages.example/u/7", Address(page));
    // Three bytes are too few for the count that starts a string. The page keeps the address it
    // already has and does not fall back to the loading page.
    rig.Send(UserPage, Msg().Bytes({1, 0, 0})); // cut: ignored
    EXPECT_EQ("http://pages.example/u/7", Address(page));
}

TEST_F(Pages, NoticeAndServerPagesLoadOnlyWhatPagesInfoLeftThem) {
    rig.app.serverUrl = u"http://room.example";
    rig.Send(PagesInfo, Msg().S(u"http://notice.example/n").S(u"/srv/page"));
    rig.Command(2033);
    auto* notice = Opened<ServerPageForm>(ServerPageForm::kTypeId);
    ASSERT_NE(nullptr, notice);
    EXPECT_EQ("http://notice.example/n", Address(notice));
    notice->OnNodeEvent(ServerPageForm::kCloseKey1, 1, 0);
    rig.Command(ServerPageForm::kCloseKey1);
    rig.Wait(400);
    EXPECT_EQ(0, rig.SoftKeysOut());

    rig.Command(2043);
    auto* server = Opened<ServerPageForm>(ServerPageForm::kTypeId);
    ASSERT_NE(nullptr, server);
    EXPECT_EQ("http://room.example/srv/page", Address(server));
    server->OnNodeEvent(ServerPageForm::kCloseKey2, 1, 0);
    rig.Wait(400);

    // A path that would change the host is dropped when it comes: the loading page stays.
    for (const char16_t* path : {u"@evil/x", u"\\\\evil\\x", u"//evil/x", u"http://evil/x"}) {
        // Each message replaces what the earlier one left. The good "/srv/page" is therefore not
        // used again when the new path is refused, and the form shows the loading page.
        rig.Send(PagesInfo, Msg().S(u"file\\x").S(path));
        rig.Command(2043);
        auto* page = Opened<ServerPageForm>(ServerPageForm::kTypeId);
        ASSERT_NE(nullptr, page) << U8(std::u16string(path));
        EXPECT_EQ(GamePage("KWL_Loading.kwl"), Address(page)) << U8(std::u16string(path));
        rig.Command(2033);
        page->OnNodeEvent(ServerPageForm::kCloseKey2, 1, 0);
        rig.Wait(400);
    }
}

// Every command that opens a page form is run without a view. Opening, drawing and closing must
// all cope with a null pageView, and the soft keys must return each time.
TEST_F(Pages, WithoutPageViewsEveryPageFormOpensEmptyAndCloses) {
    rig.engine.hasPageViews = false;
    struct Case {
        int command, typeId, closeKey;
    } cases[] = {{2035, 10001, 10002}, {2007, 5001, 5002}, {2042, 5001, 5003},
                 {2043, 8001, 8004},   {2033, 8001, 8005}, {2001, 8001, 8004}};
    for (const Case& c : cases) {
        rig.Command(c.command);
        auto* form = Opened<PageFormBase>(c.typeId);
        ASSERT_NE(nullptr, form) << c.command;
        EXPECT_EQ(nullptr, form->pageView);
        rig.Render();
        static_cast<NodeObserver*>(form)->OnNodeEvent(c.closeKey, 1, 0);
        rig.Command(c.closeKey);
        rig.Wait(400);
        EXPECT_EQ(nullptr, rig.OpenForm(c.typeId)) << c.command;
        EXPECT_EQ(0, rig.SoftKeysOut()) << c.command;
    }
    // No page form is open by now, so the address and the rank list have nowhere to go; the test
    // only needs the lobby to take them in without failing.
    rig.Send(UserPage, Msg().S(u"http://pages.example/u/7"));
    SendRanks();
}
