/*
 * Checks the page view from the address it is given down to the pixels it paints, and the parser,
 * text helpers and layout beneath it. A page is written to a folder of the test's own and loaded;
 * the view lays out its markup and asks its observers for named values and attributes on the way.
 * PageAsker notes each request and answers it by changing the list it is handed, and the tests
 * then read the items, links, scroll position or canvas. The last tests call the parser, the text
 * helpers and the layout directly, without a view.
 */
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

#include "kwllayout.h"
#include "kwlparser.h"
#include "kwltext.h"
#include "pageview.h"
#include "tovcanvas.h"
#include "tovfont.h"
#include "tovosutil.h"
#include "uifixture.h"

namespace {

std::string Utf8(const TOVString& s) {
    char buf[1024];
    s.ToUtf8(buf, sizeof buf);
    return buf;
}

// Records every value request and answers it through a function of the list.
class PageAsker : public TOVCtrlObserver {
public:
    // Each entry holds the strings of one request as they stood before the answer.
    std::vector<std::vector<std::string>> requests;
    std::function<void(TOVStrings*)> answer;
    // The list is both question and answer: the strings are copied first, because the answer may
    // replace, add or remove them. The return value is 0 in either case, so the view can learn of
    // an answer only from the list.
    int HandleCtrlMsg(TOVControl*, unsigned long msg, unsigned long param) override {
        if (msg != PageView::kValueRequest) return 0;
        TOVStrings* v = reinterpret_cast<TOVStrings*>(param);
        std::vector<std::string> seen;
        for (int i = 0; i < v->GetSize(); ++i)
            seen.push_back(Utf8((*v)[i]));
        requests.push_back(seen);
        if (answer) answer(v);
        return 0;
    }
};

class PageTest : public ::testing::Test {
protected:
    // Gives each test its own game folder, named after suite and test, so pages written by one
    // cannot be loaded by another. Files left by an earlier run are overwritten. The view sits at
    // (8, 20) and is 225 x 100 in size; the pixel tests further down repeat these numbers and must
    // change with them.
    void SetUp() override {
        canvas = new TOVCanvas(240, 300);
        host.canvas = canvas;
        // A game folder of this test's own: its pages are written there.
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::string(TOV_BINARY_DIR) + "/uitest/" + info->test_suite_name() + "." + info->name() + "/";
        std::filesystem::create_directories(dir + "KWL/KWL_TEST");
        for (const char* f :
             {"Font_8.BFT", "KWL/KWL_TEST/Pic.img", "KWL/KWL_TEST/Page.kwl", "KWL/KWL_TEST/Links.kwl"})
            std::filesystem::copy_file(std::string(TOV_TEST_DATA_DIR "/") + f, dir + f,
                                       std::filesystem::copy_options::overwrite_existing);
        host.folder = TOVString::FromUtf8(dir.c_str());
        font = TOVFont::Create();
        font->LoadFmFile(host.folder + u"Font_8.BFT");
        view = PageView::New();
        ASSERT_NE(nullptr, view);
        view->Create(&host, nullptr, 0, canvas, TOVPoint(8, 20), TOVPoint(225, 100), font, font, font, 7);
        view->AddObserver(&asker);
    }
    // The view goes first, because it was given the font and the canvas to work with.
    void TearDown() override {
        view->Release();
        font->Release();
        delete canvas;
    }
    // Joins the prefix "file\" that the view asks for, the host's folder and a path inside it. The
    // folder is written with slashes and the path often with backslashes, so most tests load
    // addresses that mix the two.
    TOVString Address(const char* path) {
        return TOVString(u"file\\") + host.folder + TOVString::FromUtf8(path);
    }
    int Load(const TOVString& address) { return view->LoadPage(address, 0, TOVString(), TOVString(), 0, 0); }
    // The page's texts in order, joined by spaces.
    std::string Words() {
        std::string s;
        // Images and other items are passed over, so a page of pictures alone gives an empty
        // string.
        for (const KWLLayout::Item& it : view->GetLayout().items)
            if (it.kind == KWLLayout::Item::Text) s += (s.empty() ? "" : " ") + Utf8(it.text);
        return s;
    }
    // Writes a page into the game folder's test pages.
    TOVString WritePage(const char* name, const std::string& markup) {
        // The file is opened under a path with slashes, while the address returned names the same
        // file with backslashes. Binary mode keeps the markup byte for byte.
        std::string rel = std::string("KWL/KWL_TEST/tmp_") + name;
        FILE* f = std::fopen((dir + rel).c_str(), "wb");
        std::fwrite(markup.data(), 1, markup.size(), f);
        std::fclose(f);
        return Address(("KWL\\KWL_TEST\\tmp_" + std::string(name)).c_str());
    }

    std::string dir;
    StubHost host;
    TOVCanvas* canvas = nullptr;
    TOVFont* font = nullptr;
    PageView* view = nullptr;
    PageAsker asker;
};

// An address must start with "file\" in just this case and name an existing file inside the host's
// folder. Both kinds of slash will do, but "..", an absolute path elsewhere, the bare folder and
// the empty address give -1.
TEST_F(PageTest, OnlyFilesOfTheGameFolderLoad) {
    struct {
        std::string address;
        int result;
    } cases[] = {
        {"file\\" + Utf8(host.folder) + "KWL\\KWL_TEST\\Page.kwl", 0},
        {"file\\" + Utf8(host.folder) + "KWL/KWL_TEST/Page.kwl", 0},
        {"http://example.invalid/page.kwl", -1},
        {"FILE\\" + Utf8(host.folder) + "KWL\\KWL_TEST\\Page.kwl", -1},
        {Utf8(host.folder) + "KWL\\KWL_TEST\\Page.kwl", -1},
        {"file\\" + Utf8(host.folder) + "KWL\\..\\..\\..\\CMakeCache.txt", -1},
        {"file\\" + Utf8(host.folder) + "..\\CMakeCache.txt", -1},
        {"file\\/etc/passwd", -1},
        {"file\\" + Utf8(host.folder), -1},
        {"file\\" + Utf8(host.folder) + "KWL\\KWL_TEST\\Missing.kwl", -1},
        {"", -1},
    };
    // The cases run on one view and the order counts: two good pages come first, so the third case
    // also shows that a refused load closes the open page and drops its layout.
    for (auto& c : cases) {
        EXPECT_EQ(c.result, Load(TOVString::FromUtf8(c.address.c_str()))) << c.address;
        EXPECT_EQ(c.result == 0, view->IsPageOpen()) << c.address;
        if (c.result != 0) {
            EXPECT_TRUE(view->GetLayout().items.empty()) << c.address;
        }
    }
}

// An observer may answer a name in two ways, and both must work: "version" is replaced in place,
// while the colour is added behind the name. The $ before TEXT_COLOR1 marks a value to ask for and
// is not part of the name sent.
TEST_F(PageTest, NamedValueReplacedOrAppendedIsShown) {
    TOVString page = WritePage("named.kwl", "A <value name=version> B <font color=\"$TEXT_COLOR1\">C</font>");
    asker.answer = [](TOVStrings* v) {
        if ((*v)[0] == u"version") (*v)[0] = u"1.05";
        if ((*v)[0] == u"TEXT_COLOR1") v->Add(TOVString(u"9552867"));
    };
    ASSERT_EQ(0, Load(page));
    EXPECT_EQ("A 1.05 B C", Words());
    ASSERT_EQ(2u, asker.requests.size());
    EXPECT_EQ(std::vector<std::string>{"version"}, asker.requests[0]);
    EXPECT_EQ(std::vector<std::string>{"TEXT_COLOR1"}, asker.requests[1]);
    EXPECT_EQ(9552867, view->GetLayout().items.back().colour);
}

// The list comes back with only the name in it, which must count as no answer; otherwise the page
// would read "A nobody B".
TEST_F(PageTest, UnansweredNameShowsNothing) {
    TOVString page = WritePage("unknown.kwl", "A <value name=nobody> B");
    ASSERT_EQ(0, Load(page));
    EXPECT_EQ("A B", Words());
    ASSERT_EQ(1u, asker.requests.size());
}

// An attribute request holds the value as written and then the attribute's name, so the observer
// looks at the second string and replaces the first. The answer is parsed as markup: its two pre
// blocks become two items, one below the other.
TEST_F(PageTest, AttributeRequestCarriesValueThenNameAndItsAnswerIsMarkup) {
    TOVString page = WritePage("attr.kwl", "<insert chatlog=\"<pre>%s</pre>\">");
    asker.answer = [](TOVStrings* v) {
        if (v->GetSize() >= 2 && (*v)[1] == u"chatlog") (*v)[0] = u"<pre>one</pre><pre>two</pre>";
    };
    ASSERT_EQ(0, Load(page));
    ASSERT_EQ(1u, asker.requests.size());
    EXPECT_EQ((std::vector<std::string>{"<pre>%s</pre>", "chatlog"}), asker.requests[0]);
    EXPECT_EQ("one two", Words());
    const std::vector<KWLLayout::Item>& items = view->GetLayout().items;
    ASSERT_EQ(2u, items.size());
    EXPECT_LT(items[0].y, items[1].y); // each block on its own line
}

// Covers both kinds of request. The size of the list has to be checked again after the observer
// returns, since the string that was sent may be gone.
TEST_F(PageTest, ObserverThatEmptiesTheListLeavesTheValueOut) {
    TOVString page = WritePage("emptied.kwl", "A <value name=version> <insert rank=x> B");
    asker.answer = [](TOVStrings* v) { v->RemoveAll(); };
    ASSERT_EQ(0, Load(page));
    EXPECT_EQ("A B", Words());
}

// The observer is called in the middle of laying out a page, so a second load at that point would
// replace what is still being built. It gives -1, and the outer page goes on with its own list,
// which the observer still fills in afterwards. Both pages hold a link, so a count of one shows
// that nothing of the other page slipped in.
TEST_F(PageTest, LoadingAPageWhileAnsweringForOneIsRefused) {
    TOVString other = WritePage("other.kwl", "<a href=x>other</a>");
    TOVString page = WritePage("reenter.kwl", "<a href=y>A <value name=version> B</a>");
    int nested = 0;
    asker.answer = [&](TOVStrings* v) {
        nested = Load(other);
        (*v)[0] = u"1.0";
    };
    ASSERT_EQ(0, Load(page));
    EXPECT_EQ(-1, nested);
    EXPECT_EQ("A 1.0 B", Words());
    ASSERT_EQ(1u, view->GetLayout().links.size());
}

TEST_F(PageTest, ImagePathTemplateIsFilledWithTheDataFolder) {
    TOVString page = WritePage("img.kwl", "<img imgpath=\"%sKWL\\KWL_TEST\\Pic.img\">");
    TOVString folder = host.folder;
    asker.answer = [folder](TOVStrings* v) {
        if (v->GetSize() >= 2 && (*v)[1] == u"imgpath") {
            TOVString filled;
            // The page's own text serves as the format: "%sKWL\KWL_TEST\Pic.img" becomes the
            // folder followed by the rest of the path.
            filled.Format((*v)[0].Text(), folder);
            (*v)[0] = filled;
        }
    };
    ASSERT_EQ(0, Load(page));
    ASSERT_EQ(1u, view->GetLayout().items.size());
    EXPECT_EQ(KWLLayout::Item::Image, view->GetLayout().items[0].kind);
    EXPECT_EQ(24, view->GetLayout().items[0].w);
    // Without an answer the view fills the template itself; a path out of the folder shows nothing.
    asker.answer = nullptr;
    ASSERT_EQ(0, Load(page));
    EXPECT_EQ(1u, view->GetLayout().items.size());
    // The page itself loads with 0; only its images are left out, one for an absolute path and one
    // for climbing out with "..".
    ASSERT_EQ(0, Load(WritePage("img2.kwl", "<img src=\"/etc/hostname\"><img src=\"..\\..\\Font_8.BFT\">")));
    EXPECT_TRUE(view->GetLayout().items.empty());
}

// Before a page is open the view answers 0 and leaves the key to others. After that, key 5 scrolls
// down, and the link on the last line gets the focus only when the end is reached.
TEST_F(PageTest, KeysScrollAndMoveBetweenLinksOnlyOnceThePageIsOpen) {
    EXPECT_EQ(0, view->HandleMsg(0x80000002u, 5));
    std::string markup;
    for (int i = 0; i < 30; ++i)
        markup += "line " + std::to_string(i) + "<br>";
    markup += "<a href=\"Links.kwl\">last</a>";
    ASSERT_EQ(0, Load(WritePage("long.kwl", markup)));
    EXPECT_EQ(0, view->GetScroll());
    EXPECT_EQ(1, view->HandleMsg(0x80000002u, 5));
    EXPECT_GT(view->GetScroll(), 0);
    EXPECT_EQ(-1, view->GetFocusedLink());
    // Far more presses than the page needs, which shows that scrolling stops at the maximum.
    for (int i = 0; i < 40; ++i)
        view->HandleMsg(0x80000002u, 5);
    EXPECT_EQ(view->GetMaxScroll(), view->GetScroll());
    EXPECT_EQ(0, view->GetFocusedLink());
    EXPECT_EQ(1, view->HandleMsg(0x80000002u, 1)); // follows the link
    // In the comparison -1 turns into the largest size_t, which is npos, so this says that the
    // name was found. The link holds a bare file name and is looked up beside the page that
    // contains it.
    EXPECT_NE(-1, Utf8(view->GetAddress()).find("Links.kwl"));
    EXPECT_EQ("Back Again", Words());
}

TEST_F(PageTest, LastLineAddressStartsAtTheEnd) {
    std::string markup;
    for (int i = 0; i < 30; ++i)
        markup += "line<br>";
    TOVString page = WritePage("end.kwl", markup);
    ASSERT_EQ(0, Load(page + u"#lastline"));
    // Without this a page short enough to fit would pass the next check with 0 on both sides.
    EXPECT_GT(view->GetMaxScroll(), 0);
    EXPECT_EQ(view->GetMaxScroll(), view->GetScroll());
}

// Only a hash behind the file name starts a suffix. Cutting at the first one would leave a path
// ending in "games", which is not a page. An unknown suffix is accepted and starts the page at the
// top.
TEST_F(PageTest, HashInTheGameFoldersNameIsPartOfThePath) {
    std::string folder = dir + "games#1/";
    std::filesystem::create_directories(folder);
    std::string markup;
    for (int i = 0; i < 30; ++i)
        markup += "line<br>";
    FILE* f = std::fopen((folder + "End.kwl").c_str(), "wb");
    std::fwrite(markup.data(), 1, markup.size(), f);
    std::fclose(f);
    host.folder = TOVString::FromUtf8(folder.c_str());
    struct {
        const char* suffix;
        int atEnd;
    } cases[] = {{"", 0}, {"#lastline", 1}, {"#other", 0}};
    for (auto& c : cases) {
        ASSERT_EQ(0, Load(TOVString::FromUtf8(("file\\" + folder + "End.kwl" + c.suffix).c_str())))
            << c.suffix;
        ASSERT_GT(view->GetMaxScroll(), 0);
        EXPECT_EQ(c.atEnd ? view->GetMaxScroll() : 0, view->GetScroll()) << c.suffix;
    }
}

// Kept outside the fixture because SetClock takes a plain function; a test sets the time by
// writing to this variable.
int gPageClock = 0;
int PageClock(void*) {
    return gPageClock;
}

// The colour follows from how many whole spans of kFlashMs have passed: an even number shows theme
// colour 3, an odd one colour 4. The cases sit on both sides of the first change and on the
// second. 0xFF0000 and 0x00FF00 read back from the canvas as 0xF800 and 0x07E0.
TEST_F(PageTest, FocusedLinkFlashesInTheTwoThemeColoursByTurns) {
    ASSERT_EQ(0, Load(Address("KWL\\KWL_TEST\\Links.kwl")));
    view->SetThemeColor(3, 0xFF0000);
    view->SetThemeColor(4, 0x00FF00);
    ASSERT_EQ(1, view->HandleMsg(0x80000002u, 5));
    ASSERT_EQ(0, view->GetFocusedLink());
    const KWLLayout::Item& first = view->GetLayout().items[0];
    ASSERT_EQ(0, first.link);
    // The box's top-left corner, one pixel out from the link's first word.
    int x = 8 + PageView::kMargin + first.x - 1, y = 20 + PageView::kMargin + first.y - 1;
    TOVOSUtil::SetClock(&PageClock, nullptr);
    struct {
        int ms;
        unsigned short colour;
    } cases[] = {{0, 0xF800},
                 {PageView::kFlashMs - 1, 0xF800},
                 {PageView::kFlashMs, 0x07E0},
                 {2 * PageView::kFlashMs, 0xF800}};
    // The checks in this loop are EXPECTs, so a failure still reaches the line that gives the
    // clock back. An ASSERT would return early and leave later tests with a clock that stands
    // still.
    for (auto& c : cases) {
        gPageClock = c.ms;
        canvas->Clear(0);
        view->Paint();
        EXPECT_EQ(c.colour, canvas->GetPixel(x, y)) << c.ms;
    }
    TOVOSUtil::SetClock(nullptr, nullptr);
}

// The canvas is filled with one odd colour, and a pixel that differs afterwards counts as painted.
// Nothing may change outside the clip, and the caller's clip must be in place again after Paint.
TEST_F(PageTest, PaintStaysInsideTheCallersClipAndHiddenViewsPaintNothing) {
    ASSERT_EQ(0, Load(Address("KWL\\KWL_TEST\\Page.kwl")));
    const unsigned short ground = 0x1234;
    struct {
        const char* what;
        int shown;
        TOVRect clip;
    } cases[] = {{"whole canvas", 1, TOVRect(0, 0, 239, 299)},
                 {"a panel inside the view", 1, TOVRect(20, 30, 100, 80)},
                 {"a clip beside the view", 1, TOVRect(0, 200, 239, 299)},
                 {"hidden", 0, TOVRect(0, 0, 239, 299)}};
    for (auto& c : cases) {
        view->SetShown(c.shown);
        canvas->Clear(ground);
        canvas->SetClipRect(c.clip);
        view->Paint();
        EXPECT_EQ(c.clip.left, canvas->GetClipRect().left) << c.what;
        EXPECT_EQ(c.clip.bottom, canvas->GetClipRect().bottom) << c.what;
        int inside = 0, outside = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 240; ++x) {
                if (canvas->GetPixel(x, y) == ground) continue;
                bool in = x >= c.clip.left && x <= c.clip.right && y >= c.clip.top && y <= c.clip.bottom;
                ++(in ? inside : outside);
            }
        EXPECT_EQ(0, outside) << c.what;
        // Rectangles include their last row and column: a view at (8, 20) of 225 x 100 covers x 8
        // to 232 and y 20 to 119. The clip that starts at y 200 misses it, so nothing may be
        // painted there. The right edge of the clip is not compared, since in each case it lies
        // beyond x 8.
        bool meets = c.clip.top <= 20 + 99 && c.clip.bottom >= 20 && c.clip.left <= 8 + 224;
        EXPECT_EQ(c.shown && meets, inside > 0) << c.what;
    }
    canvas->SetClipRect(TOVRect(0, 0, 239, 299));
}

// The second column starts after 60 percent of the inner width, moved by the cell spacing of -9;
// with a width of 200 that would be 120 - 9 = 111. Cells of one row share a y, and the text behind
// the table starts again at x 0 on a line below.
TEST_F(PageTest, TableCellsSitInTheirColumns) {
    ASSERT_EQ(0, Load(WritePage("table.kwl", "<table border=0 cellspacing=-9 colwidth=60%,40%>"
                                             "<tr><td>Name</td><td>Cash</td></tr>"
                                             "<tr><td>Ann</td><td>12</td></tr></table>after")));
    const std::vector<KWLLayout::Item>& items = view->GetLayout().items;
    ASSERT_EQ(5u, items.size());
    int width = view->GetViewSize().x - 2 * PageView::kMargin;
    EXPECT_EQ(0, items[0].x);
    EXPECT_EQ(width * 60 / 100 - 9, items[1].x);
    EXPECT_EQ(items[0].y, items[1].y);
    EXPECT_GT(items[2].y, items[0].y);
    EXPECT_EQ(items[2].y, items[3].y);
    EXPECT_GT(items[4].y, items[2].y);
    EXPECT_EQ(0, items[4].x);
}

// The bar takes its width and one more pixel from the right side, whereas the height stays whole.
TEST_F(PageTest, ViewSizeLeavesRoomForTheScrollBar) {
    EXPECT_EQ(225 - PageView::kScrollBarWidth - 1, view->GetViewSize().x);
    EXPECT_EQ(100, view->GetViewSize().y);
}

// Checks three things for each text: the escaped form, that Unescape brings back the input, and
// that the parser finds only text in it. The last matters where a plain text is put into a page,
// as "<a href=x>" must then be shown and not become a link.
TEST(KwlText, EscapedTextsNeverBecomeMarkup) {
    struct {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {{u"plain words", u"plain words"},
                 {u"<a href=x>y</a>", u"&lt;a href=x&gt;y&lt;/a&gt;"},
                 {u"a&b \"c\"", u"a&amp;b &quot;c&quot;"},
                 {u"", u""}};
    for (auto& c : cases) {
        TOVString e = KWLText::Escape(TOVString(c.in));
        EXPECT_TRUE(e == c.out) << Utf8(e);
        EXPECT_TRUE(KWLText::Unescape(e) == c.in);
        std::vector<KWLParser::Token> tokens;
        KWLParser::Parse(e, &tokens);
        for (auto& t : tokens)
            EXPECT_EQ(KWLParser::Token::Text, t.kind) << Utf8(e);
    }
}

// Entities that cannot be resolved stay as written: an unknown name, the number 0, a number beyond
// the last Unicode character, 0x10FFFF, and a lone ampersand. A colour must be a number as a whole
// and at most 0xFFFFFF = 16777215, so 16777216, "12abc" and "-5" give -1.
TEST(KwlText, EntitiesAndColours) {
    EXPECT_TRUE(KWLText::Unescape(TOVString(u"&#65;&#x42;&bogus;&#0;&#99999999;&")) ==
                u"AB&bogus;&#0;&#99999999;&");
    struct {
        const char16_t* text;
        long colour;
    } cases[] = {{u"16777088", 0xFFFF80},
                 {u"0", 0},
                 {u"0xFF00FF", 0xFF00FF},
                 {u"#00FF00", 0x00FF00},
                 {u"16777216", -1},
                 {u"12abc", -1},
                 {u"", -1},
                 {u"-5", -1}};
    for (auto& c : cases)
        EXPECT_EQ(c.colour, KWLText::ParseColour(TOVString(c.text))) << Utf8(TOVString(c.text));
}

// The six tokens are text "a", the opening b, text "b", the closing b, text "c < d" and br. Names
// are put in lower case, the comment leaves no token, a < followed by a blank is plain text, and
// the slash in <br/> is not part of the name.
TEST(KwlParser, TagsAttributesAndBrokenEnds) {
    std::vector<KWLParser::Token> t;
    KWLParser::Parse(TOVString(u"a<B x=1 y=\"two words\" z='3'>b</b><!-- gone -->c < d<br/>"), &t);
    ASSERT_EQ(6u, t.size());
    EXPECT_TRUE(t[1].text == u"b");
    ASSERT_NE(nullptr, t[1].Find("y"));
    EXPECT_TRUE(*t[1].Find("y") == u"two words");
    EXPECT_TRUE(*t[1].Find("z") == u"3");
    EXPECT_EQ(nullptr, t[1].Find("w"));
    EXPECT_EQ(KWLParser::Token::Close, t[3].kind);
    EXPECT_TRUE(t[4].text == u"c < d");
    EXPECT_TRUE(t[5].text == u"br");
    // A tag that never closes ends the page there.
    t.clear();
    // The text before the unfinished tag is kept, while the tag and its half-read attribute give
    // no token.
    KWLParser::Parse(TOVString(u"kept<img src=\"x"), &t);
    ASSERT_EQ(1u, t.size());
    EXPECT_TRUE(t[0].text == u"kept");
}

TEST(KwlLayout, InsertedMarkupCannotNestForever) {
    // Every answer asks again; the layout stops at its depth limit.
    struct Echo : KWLLayout::Host {
        int asked = 0;
        int RequestName(const TOVString&, TOVString* v) override {
            // Each answer holds one word and the next question, so the number of questions equals
            // the depth reached, and each level leaves one item behind.
            ++asked;
            *v = u"x<value name=again>";
            return 1;
        }
        int RequestAttribute(const TOVString&, TOVString*) override { return 0; }
        TOVImage* LoadPageImage(const TOVString&, int) override { return nullptr; }
        TOVFont* GetPageFont(int) override { return nullptr; }
    } host;
    KWLLayout layout;
    layout.Run(TOVString(u"<value name=start>"), 200, &host);
    EXPECT_EQ(KWLLayout::kMaxDepth, host.asked);
    EXPECT_EQ((size_t)KWLLayout::kMaxDepth, layout.items.size());
}

TEST(KwlLayout, LongWordsAreCutAndLinesWrap) {
    KWLLayout layout;
    // At 6 pixels a unit, a width of 60 holds 10 units. The 20 letters fill two lines, and "bb cc"
    // with 5 units fits on a third.
    layout.Run(TOVString(u"aaaaaaaaaaaaaaaaaaaa bb cc"), 60, nullptr); // 6 px a unit without a font
    ASSERT_GE(layout.items.size(), 3u);
    for (auto& it : layout.items)
        EXPECT_LE(it.x + it.w, 60);
    EXPECT_GT(layout.height, 12);
    // A word of thousands of units is cut into whole lines, each as full as the width allows.
    std::u16string word(5000, u'w');
    layout.Run(TOVString(word.c_str()), 60, nullptr);
    // 5000 units at 10 to a line make 500 items, and 500 lines of 12 pixels a height of 6000. The
    // count also shows that Run starts anew and does not add to the items of the run before.
    ASSERT_EQ(500u, layout.items.size());
    for (auto& it : layout.items) {
        EXPECT_EQ(0, it.x);
        EXPECT_EQ(10, it.text.GetLength());
    }
    EXPECT_EQ(500 * 12, layout.height);
}

} // namespace
