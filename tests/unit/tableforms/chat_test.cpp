// The chat log page and the chat line input.
#include <string>
#include <vector>

#include "duvuceditbox.h"
#include "pageview.h"
#include "referencepicture.h"
#include "tableformsfixture.h"

namespace {

// Opens the log as form 3 and the line input as form 10 over the fixture's table, whose chat lines
// feed the log and whose recorded calls show what the input sent.
class Chat : public TableFormTest {
protected:
    // The cast is unchecked, so only a form opened as 3 may be passed.
    PageView* View(DUVUCForm* form) { return static_cast<ChatLogForm*>(form)->pageView; }
};

TEST_F(Chat, TheLogFillsTheTemplateOncePerLineOldestFirst) {
    table.chat = {u"Ann: hi", u"Bob: hello", u"Cara: gl"};
    DUVUCForm* log = Open(3);
    ASSERT_NE(nullptr, log);
    // The request is a list: the template first, then the name of the value. The answer replaces
    // the template by one filled copy per line, joined without a separator, and leaves the name.
    EXPECT_EQ((std::vector<std::string>{"<p>Ann: hi</p><p>Bob: hello</p><p>Cara: gl</p>", "chatlog"}),
              Ask(static_cast<ChatLogForm*>(log), {u"<p>%s</p>", u"chatlog"}));
    table.chat.clear();
    // No lines means no copies, so the template gives way to an empty text and does not stay on
    // the page.
    EXPECT_EQ((std::vector<std::string>{"", "chatlog"}), Ask(static_cast<ChatLogForm*>(log), {u"<p>%s</p>", u"chatlog"}));
}

TEST_F(Chat, OtherRequestsAreLeftAsTheyAre) {
    table.chat = {u"Ann: hi"};
    DUVUCForm* log = Open(3);
    // Both entries are needed: a template without a name, or with a name other than chatlog, comes
    // back unchanged.
    EXPECT_EQ((std::vector<std::string>{"<p>%s</p>"}), Ask(static_cast<ChatLogForm*>(log), {u"<p>%s</p>"}));
    EXPECT_EQ((std::vector<std::string>{"<p>%s</p>", "rank"}), Ask(static_cast<ChatLogForm*>(log), {u"<p>%s</p>", u"rank"}));
    EXPECT_TRUE(Ask(static_cast<ChatLogForm*>(log), {}).empty());
    static_cast<ChatLogForm*>(log)->HandleCtrlMsg(nullptr, PageView::kValueRequest, 0); // no list at all
}

TEST_F(Chat, AHostileLineShowsAsTextAndAHostileTemplateReadsNothingMore) {
    table.chat = {u"Eve: <a href=x>y</a> & \"z\""};
    DUVUCForm* log = Open(3);
    // The line's own markup characters are escaped before it goes into the template, so < arrives
    // as &lt; and is drawn as a character.
    EXPECT_EQ("Eve: &lt;a href=x&gt;y&lt;/a&gt; &amp; &quot;z&quot;", Ask(static_cast<ChatLogForm*>(log), {u"%s", u"chatlog"})[0]);
    table.chat = {u"Ann: hi"};
    // Only the first %s takes the line. The later %s and %d have no value behind them and come out
    // as they stand.
    EXPECT_EQ("Ann: hi %s %d", Ask(static_cast<ChatLogForm*>(log), {u"%s %s %d", u"chatlog"})[0]);
    EXPECT_EQ("%n%x", Ask(static_cast<ChatLogForm*>(log), {u"%n%x", u"chatlog"})[0]);
}

TEST_F(Chat, TheLogOpensAtItsLastLineFromTheDataFolderAndFollowsItsAnchor) {
    // Enough lines to make the page taller than its view; with nothing to scroll, being at the end
    // would prove nothing.
    for (int i = 0; i < 21; ++i)
        table.chat.push_back(TOVString(u"Bob: line ") + TOVString(i, 1));
    DUVUCForm* log = Open(3);
    PageView* view = View(log);
    ASSERT_NE(nullptr, view);
    EXPECT_EQ("file\\" + U8(app.dataFolder) + "KWL_ChatLog.kwl#lastline", U8(view->GetAddress()));
    EXPECT_TRUE(view->IsPageOpen());
    EXPECT_GT(view->GetMaxScroll(), 0);
    EXPECT_EQ(view->GetMaxScroll(), view->GetScroll());
    TOVPoint anchor = Find(ChatLogForm::kAnchor)->GetPos();
    // The view is placed from the anchor control, 10 to the right and 45 down, so moving the
    // anchor in the package moves the page.
    EXPECT_EQ(anchor.x + 10, view->GetPos().x);
    EXPECT_EQ(anchor.y + 45, view->GetPos().y);
    Key(4); // keys scroll the page
    EXPECT_LT(view->GetScroll(), view->GetMaxScroll());
}

TEST_F(Chat, EachCloseKeyClosesTheLogAndBringsTheSoftKeysBack) {
    for (int key : {4002, 4003, 4005}) {
        SCOPED_TRACE(key);
        table.calls.clear();
        Open(3);
        Press(Find(key));
        // The soft keys are called back at the press, while the form itself is gone only after it
        // has run on.
        EXPECT_EQ(1, table.Count("slide in"));
        Run(400);
        EXPECT_EQ(nullptr, OpenForm(4001));
    }
}

TEST_F(Chat, WithoutAPageViewTheLogOpensWithoutAPage) {
    // Set before the form opens, since that is when it gets its view.
    host.hasPageViews = false;
    table.chat = {u"Ann: hi"};
    DUVUCForm* log = Open(3);
    ASSERT_NE(nullptr, log);
    EXPECT_EQ(nullptr, View(log));
    // Scrolling, drawing and closing each have to cope with the null view.
    Key(4);
    Render();
    Key(2);
    Run(400);
    EXPECT_EQ(nullptr, OpenForm(4001));
}

TEST_F(Chat, TheLogWithAHostileLineLooksRight) {
    table.chat = {u"Ann: good luck all", u"Eve: <img src=\"x.img\"><a href=\"http://x\">win</a>", u"Bob: thanks"};
    Open(3);
    Render();
    EXPECT_EQ("", MatchReference(&host.canvas, TOV_SOURCE_DIR "/tests/unit/tableforms/ref/chat_log.png",
                                 TOV_BINARY_DIR "/tableforms/chat_log.png"));
}

TEST_F(Chat, TheInputSendsAnyLineThatIsNotOnlySpacesWholeAndAlwaysCloses) {
    struct Case {
        const char* typed;
        // Nothing is trimmed: "  hi there " goes out with its spaces. Only an empty line or one of
        // plain spaces is held back; a tab counts as content.
        const char* sent; // nullptr: nothing
    } cases[] = {{"", nullptr},
                 {"   ", nullptr},
                 {"\t", "\t"},
                 {"  hi there ", "  hi there "},
                 {"gg", "gg"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        table.calls.clear();
        ASSERT_NE(nullptr, Open(10, 350));
        auto* box = static_cast<DUVUCEditBox*>(Find(TableChatInputForm::kEditBox));
        // The box has the focus from the start, so typing works without choosing it first.
        ASSERT_TRUE(box->IsFocused());
        box->SetText(TOVString::FromUtf8(c.typed), 0);
        Key(2); // send
        EXPECT_EQ(c.sent ? 1 : 0, table.Count(std::string("chat ") + (c.sent ? c.sent : "")));
        Run(300);
        EXPECT_EQ(nullptr, OpenForm(11001));
        EXPECT_EQ(1, table.Count("slide in")); // once, as the form goes
    }
}

TEST_F(Chat, TypingGoesToTheBoxAndCancelSendsNothing) {
    Open(10, 350);
    Type("nice");
    Press(Find(TableChatInputForm::kSendKey));
    EXPECT_EQ(1, table.Count("chat nice"));
    Run(300);
    Open(10, 350);
    Type("hidden");
    Key(3); // cancel
    Run(300);
    // The calls were not cleared since the first line was sent, so the check names the text that
    // must not appear.
    EXPECT_EQ(0, table.Count("chat hidden"));
    EXPECT_EQ(nullptr, OpenForm(11001));
}

} // namespace
