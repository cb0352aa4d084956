// The help, play-again and rank pages: what they answer their pages, where the pages come from, and their
// keys.
#include <string>
#include <vector>

#include <filesystem>

#include "pageview.h"
#include "tablehelppageform.h"
#include "tableformsfixture.h"
#include "tovpng.h"

namespace {

// Opens page forms from the loaded package and checks what they answer, show and report. A test
// sets the page path, fee or rows, opens the form, and then plays the page's part with Ask, which
// hands the form a list of strings and reads that same list back. Keys and presses go through the
// engine, and what the form reports lands in the fake table's lists. Help has its own opener
// because its page must be loaded before the form is shown, and a ranking gets its page view only
// from SetRanking.
class Pages : public TableFormTest {
protected:
    // The help form as its opener opens it: built, its page loaded, then shown.
    TableHelpPageForm* OpenHelp() {
        auto* help = static_cast<TableHelpPageForm*>(FormBase::Build(engine, 8));
        if (!help) return nullptr;
        // Loading comes before showing; Open(8) skips this step, and the test of a help form that
        // was never loaded relies on that difference.
        help->LoadHelpPage();
        help->ShowForm(300, nullptr);
        // Gives back the reference from Build, so the returned pointer is borrowed and good only
        // while the form is open.
        help->Release();
        // The 300 ms slide plus one frame of 20 ms, the same wait that Open makes.
        Run(320);
        return help;
    }
    TableRankPageForm* OpenRank(int rows, int first) {
        auto* rank = static_cast<TableRankPageForm*>(Open(5));
        if (!rank) return nullptr;
        // The count is stored as given, even beyond kMaxRows, while the loop below fills only rows
        // that exist. Three rows from rank 11 become P0 with 100, P1 with 200 and P2 with 300.
        rank->rowCount = rows;
        rank->firstRank = first;
        for (int i = 0; i < rows && i < TableRankPageForm::kMaxRows; ++i) {
            rank->rankValues[i] = 100 * (i + 1);
            rank->rankNames[i] = TOVString(u"P") + TOVString(i, 1);
        }
        return rank;
    }
};

TEST_F(Pages, HelpFillsItsImagePathsWithTheDataFolderOnly) {
    TableHelpPageForm* help = OpenHelp();
    ASSERT_NE(nullptr, help);
    const std::string folder = U8(app.dataFolder);
    // The last value names the request and value 0 is the text to fill in; the answer replaces
    // value 0.
    EXPECT_EQ(folder + "a.img", Ask(help, {u"%sa.img", u"imgpath"})[0]);
    // Only the folder is put in. The page's own %d and %n must come back as plain characters,
    // which they would not if the text were used as a printf format.
    EXPECT_EQ(folder + "%d%n", Ask(help, {u"%s%d%n", u"imgpath"})[0]);
    EXPECT_EQ("%sa.img", Ask(help, {u"%sa.img", u"chatlog"})[0]);
    // A single value has no request name after it, so the list comes back unchanged.
    EXPECT_EQ((std::vector<std::string>{"%sa.img"}), Ask(help, {u"%sa.img"}));
    EXPECT_TRUE(Ask(help, {}).empty());
}

TEST_F(Pages, HelpLoadsTheLanguagesPageBeforeItShowsAndClosesOnEitherKey) {
    // The path has to be set before OpenHelp, which loads the page at once.
    app.pagePaths[AppData::kPageTableHelp] = u"KWL\\KWL_EN\\KWL_PlayUI_Help.kwl";
    TableHelpPageForm* help = OpenHelp();
    ASSERT_NE(nullptr, help->pageView);
    EXPECT_TRUE(help->pageView->IsPageOpen());
    EXPECT_EQ(TOVPoint(10, 45).x, help->pageView->GetPos().x);
    Press(Find(TableHelpPageForm::kCloseKey1));
    EXPECT_EQ(std::vector<int>{9004}, table.commands); // the table slides the soft keys in
    Run(400);
    EXPECT_EQ(nullptr, OpenForm(9001));
}

TEST_F(Pages, HelpThatIsNeverLoadedNeitherMovesNorFeedsItsView) {
    auto* help = static_cast<TableHelpPageForm*>(Open(8));
    ASSERT_NE(nullptr, help);
    ASSERT_NE(nullptr, help->pageView);
    EXPECT_FALSE(help->IsPageLoaded());
    EXPECT_FALSE(help->pageView->IsPageOpen());
    // The loaded view sits at y 45, so any other y shows that loading is what places it.
    EXPECT_NE(45, help->pageView->GetPos().y);
    // The key and the drawing have no expectation of their own; the form only has to get through
    // both without an open page.
    Key(5);
    Render();
}

TEST_F(Pages, PlayAgainTextsFollowTheTableFee) {
    // A fee of 0 puts two line breaks before the play-again text and leaves the fee text empty.
    // Any other fee, negative ones too, is set between strings 55 and 56.
    struct Case {
        int fee;
        std::string playAgain, feeText;
    } cases[] = {{0, "<br><br>" + Ui(54), ""},
                 {50, Ui(54), Ui(55) + " 50 " + Ui(56)},
                 {-20, Ui(54), Ui(55) + " -20 " + Ui(56)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fee);
        app.tableFee = c.fee;
        auto* form = static_cast<PlayAgainForm*>(Open(6, 600));
        ASSERT_NE(nullptr, form);
        EXPECT_EQ(c.playAgain, Ask(form, {u"playagain"})[0]);
        EXPECT_EQ(c.feeText, Ask(form, {u"fee"})[0]);
        EXPECT_EQ((std::vector<std::string>{"version"}), Ask(form, {u"version"}));
        EXPECT_TRUE(Ask(form, {}).empty());
        // Closes this round's form and lets it finish, so that the next fee is checked on a newly
        // opened one.
        form->CloseForm(0);
        Run(100);
    }
}

TEST_F(Pages, PlayAgainShowsTheLanguagesPageWithTheFee) {
    app.pagePaths[AppData::kPagePlayAgain] = u"KWL\\KWL_EN\\KWL_PlayAgain.kwl";
    app.tableFee = 50;
    auto* form = static_cast<PlayAgainForm*>(Open(6, 600));
    ASSERT_NE(nullptr, form->pageView);
    EXPECT_TRUE(form->pageView->IsPageOpen());
    EXPECT_EQ(20, form->pageView->GetPos().x);
    EXPECT_EQ(55, form->pageView->GetPos().y);
    EXPECT_GT(form->pageView->GetContentHeight(), 0);
}

TEST_F(Pages, PlayAgainClosesOnPlayAndStaysOnLeave) {
    Open(6, 600);
    // Leave reports 7003 and slides the soft keys in, but the form is still open 400 ms later.
    // Only play, pressed afterwards by key, closes it.
    Press(Find(PlayAgainForm::kLeaveKey));
    EXPECT_EQ(std::vector<int>{7003}, table.commands);
    EXPECT_EQ(1, table.Count("slide in"));
    Run(400);
    ASSERT_NE(nullptr, OpenForm(7001)); // the table fades out behind it
    Key(2);
    // The command list is never cleared here, so it shows both commands in the order they were
    // given.
    EXPECT_EQ((std::vector<int>{7003, 7002}), table.commands);
    Run(400);
    EXPECT_EQ(nullptr, OpenForm(7001));
}

TEST_F(Pages, RankRowsAreNumberedFromTheFirstRankWithTheOwnRowHighlighted) {
    TableRankPageForm* rank = OpenRank(3, 11);
    ASSERT_NE(nullptr, rank);
    EXPECT_EQ(nullptr, rank->pageView); // no page before a ranking
    // The argument is a row index, not a rank: row 1 of a list that starts at 11 is the row
    // numbered 12.
    rank->SetRanking(1);
    ASSERT_NE(nullptr, rank->pageView);
    EXPECT_TRUE(rank->pageView->IsPageOpen());
    const std::string rows = Ask(rank, {u"", u"rank"})[0];
    EXPECT_EQ("<tr><td><pre>11.</pre></td><td><pre>P0</pre></td><td><pre>100</pre></td></tr>"
              "<tr><td><pre color=16777088>12.</pre></td><td><pre color=16777088>P1</pre></td>"
              "<td><pre color=16777088>200</pre></td></tr>"
              "<tr><td><pre>13.</pre></td><td><pre>P2</pre></td><td><pre>300</pre></td></tr>",
              rows);
    // Only rows 0 to 2 exist, so index 5 matches none of them and the highlight colour disappears.
    rank->ownRow = 5; // no row is the own user's
    EXPECT_EQ(std::string::npos, Ask(rank, {u"", u"rank"})[0].find("16777088"));
    EXPECT_EQ((std::vector<std::string>{"x"}), Ask(rank, {u"x"}));
}

TEST_F(Pages, RankNamesShowAsTextAndTheRowCountStaysInsideTheForm) {
    TableRankPageForm* rank = OpenRank(1, 1);
    rank->rankNames[0] = u"<a href=x>me</a>";
    const std::string shown = Ask(rank, {u"", u"rank"})[0];
    // The name goes into page markup, so its angle brackets must be escaped; otherwise the page
    // would read the name as a link.
    EXPECT_NE(std::string::npos, shown.find(">&lt;a href=x&gt;me&lt;/a&gt;</pre>"));
    EXPECT_EQ(std::string::npos, shown.find("<a"));
    // With the first rank at 1, the last number shown is 11 however large the count is, which
    // keeps the form inside its row arrays. A negative count gives an empty answer.
    rank->rowCount = 1000;
    const std::string all = Ask(rank, {u"", u"rank"})[0];
    EXPECT_NE(std::string::npos, all.find("<pre>11.</pre>"));
    EXPECT_EQ(std::string::npos, all.find("<pre>12.</pre>"));
    rank->rowCount = -3;
    EXPECT_EQ("", Ask(rank, {u"", u"rank"})[0]);
}

TEST_F(Pages, RankKeysCloseOnContinueAndStayOnLeave) {
    TableRankPageForm* rank = OpenRank(2, 1);
    rank->SetRanking(0);
    rank->SetRanking(0); // a second ranking replaces the page view
    Run(40);
    Press(Find(TableRankPageForm::kLeaveKey));
    Run(300);
    ASSERT_NE(nullptr, OpenForm(6001));
    Press(Find(TableRankPageForm::kContinueKey));
    EXPECT_EQ((std::vector<int>{6003, 6002}), table.commands);
    // Both keys slide the soft keys in, though only continue closes the form.
    EXPECT_EQ(2, table.Count("slide in"));
    Run(300);
    EXPECT_EQ(nullptr, OpenForm(6001));
}

TEST_F(Pages, WithoutPageViewsThePagesOpenEmptyAndClose) {
    // Switched off before any form opens, because the forms then get null from the host when they
    // ask for a page view.
    host.hasPageViews = false;
    TableHelpPageForm* help = OpenHelp();
    ASSERT_NE(nullptr, help);
    EXPECT_EQ(nullptr, help->pageView);
    auto* again = static_cast<PlayAgainForm*>(Open(6, 600));
    EXPECT_EQ(nullptr, again->pageView);
    TableRankPageForm* rank = OpenRank(2, 1);
    rank->SetRanking(0);
    EXPECT_EQ(nullptr, rank->pageView);
    Key(5);
    Render();
    Run(100);
}

} // namespace

namespace {

// For a person to look at: <build>/shots/tableforms/.
void Shot(TOVCanvas* canvas, const std::string& name) {
    const std::string dir = TOV_BINARY_DIR "/shots/tableforms";
    // Creates missing parent folders and accepts a folder that is already there, so repeated shots
    // need no cleanup.
    std::filesystem::create_directories(dir);
    EXPECT_EQ(0, TOVPng::WriteCanvas(canvas, (dir + "/" + name).c_str()));
}

TEST_F(Pages, TheHelpAndPlayAgainPagesOfEveryLanguageCanBeShot) {
    for (const char* lang : {"EN", "CN", "HK", "TW"}) {
        SCOPED_TRACE(lang);
        const std::string folder = std::string("KWL\\KWL_") + lang + "\\";
        app.pagePaths[AppData::kPageTableHelp] = TOVString::FromUtf8((folder + "KWL_PlayUI_Help.kwl").c_str());
        app.pagePaths[AppData::kPagePlayAgain] = TOVString::FromUtf8((folder + "KWL_PlayAgain.kwl").c_str());
        TableHelpPageForm* help = OpenHelp();
        ASSERT_TRUE(help->pageView->IsPageOpen());
        Render();
        Shot(&host.canvas, std::string("help_") + lang + ".png");
        // Help has to be gone before play again is drawn, or it could show up in the second
        // picture.
        help->CloseForm(0);
        Run(100);
        app.tableFee = 50;
        auto* again = static_cast<PlayAgainForm*>(Open(6, 600));
        ASSERT_TRUE(again->pageView->IsPageOpen());
        Render();
        Shot(&host.canvas, std::string("play_again_") + lang + ".png");
        again->CloseForm(0);
        Run(100);
    }
}

} // namespace
