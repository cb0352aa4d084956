/*
 * Checks how a page view gets its images and colours from an ini file, how page value requests are
 * told apart, and what the form and observer base classes answer by default. The theme tests write
 * a small ini file, let ApplyPageTheme run on a view that notes each call, and compare the order
 * of calls or the values left in the view. The request tests build string lists by hand, since the
 * number of strings decides whether a list is a name or an attribute. The last tests pin the
 * default results that derived forms and observers build on.
 */
#include <cstdio>
#include <filesystem>
#include <string>

#include "pagerequest.h"
#include "pagetheme.h"
#include "pageview.h"
#include "scenebase.h"
#include "uifixture.h"

namespace {

// A page view that writes down how it is themed.
class ThemeRecorder : public PageView {
public:
    // Each override notes its call and then passes it to PageView, so a test can check the order
    // of calls and also read the values back through the getters.
    static ThemeRecorder* Make() { return new ThemeRecorder(); }
    std::vector<std::string> calls;
    void SetImageSource(TOVImgManager* images) override {
        calls.push_back("source");
        PageView::SetImageSource(images);
    }
    void SetThemeImage(int slot, int index) override {
        calls.push_back("image " + std::to_string(slot));
        PageView::SetThemeImage(slot, index);
    }
    void SetThemeColor(int slot, unsigned long colour) override {
        calls.push_back("colour " + std::to_string(slot));
        PageView::SetThemeColor(slot, colour);
    }
};

class ThemeTest : public ::testing::Test {
protected:
    void SetUp() override { view = ThemeRecorder::Make(); }
    void TearDown() override { view->Release(); }
    // The file is named after the running test, so tests do not read each other's settings; a
    // second call within one test overwrites the first. An empty text still leaves a file that
    // exists, which is another case than a missing one.
    TOVString WriteIni(const std::string& text) {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string dir = std::string(TOV_BINARY_DIR) + "/uitest/theme/";
        std::filesystem::create_directories(dir);
        std::string path = dir + info->name() + ".ini";
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return TOVString::FromUtf8(path.c_str());
    }
    ThemeRecorder* view = nullptr;
};

// With an empty file each slot is still set once: the image source first, then 20 images and 4
// colours. The order is neither that of the numbers nor without gaps: slot 14 is left out, 20 and
// 19 come before 16, and colour 2 before 1.
TEST_F(ThemeTest, SlotsAreGivenInTheirOrder) {
    ApplyPageTheme(view, WriteIni(""), nullptr);
    std::vector<std::string> expected = {"source"};
    for (int slot : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 20, 19, 16, 17, 18})
        expected.push_back("image " + std::to_string(slot));
    for (int slot : {2, 1, 3, 4})
        expected.push_back("colour " + std::to_string(slot));
    EXPECT_EQ(expected, view->calls);
}

// The keys hold 0, a hex number and nothing, yet all three slots become 0xFFFFFF, so the value is
// not read as a colour. Only the fourth, whose key is missing, becomes 0.
TEST_F(ThemeTest, AColourKeyCountsByBeingThereWhateverItsValue) {
    ApplyPageTheme(view, WriteIni("[COLORSINDEX]\nTEXTCOLOR=0\nLINKCOLOR=0x123456\nBROWSERFLASHCOLOR1=\n"),
                   nullptr);
    EXPECT_EQ(0xFFFFFFu, view->GetThemeColor(1));
    EXPECT_EQ(0xFFFFFFu, view->GetThemeColor(2));
    EXPECT_EQ(0xFFFFFFu, view->GetThemeColor(3));
    EXPECT_EQ(0u, view->GetThemeColor(4)); // missing
}

// Numbers are read up to the first character that does not fit: "7x" gives 7, "abc" gives 0, and
// -4 keeps its sign. A missing key gives 0, as in slot 1.
TEST_F(ThemeTest, ImageKeysAreDecimalIndicesAndSlot14IsNeverSet) {
    view->SetThemeImage(14, 77);
    // The preset of slot 14 was recorded as well. Without this the loop at the end would find
    // "image 14" and fail.
    view->calls.clear();
    ApplyPageTheme(view,
                   WriteIni("[KWLIMAGESINDEX]\nKWL_HR=12\nKWL_RADIO=abc\nKWL_TEXT_MID=7x\nKWL_SCROLL_UP=3\n"
                            "KWL_SCROLL_BG=-4\n"),
                   nullptr);
    struct {
        int slot, index;
    } cases[] = {{0, 12}, {3, 0}, {6, 7}, {15, 3}, {20, -4}, {1, 0}, {14, 77}};
    for (auto& c : cases)
        EXPECT_EQ(c.index, view->GetThemeImage(c.slot)) << "slot " << c.slot;
    for (const std::string& call : view->calls)
        EXPECT_NE("image 14", call);
}

TEST_F(ThemeTest, MissingFileThemesWithZeros) {
    // Filled with 5 beforehand, so that a 0 read later proves the slot was written and not merely
    // left at its first value.
    for (int slot = 0; slot < 21; ++slot)
        view->SetThemeImage(slot, 5);
    view->calls.clear();
    ApplyPageTheme(view, TOVString(u"/nonexistent/KWLInfo.ini"), nullptr);
    // One image source, 20 images and 4 colours make 25, the same calls as with an empty file.
    EXPECT_EQ(25u, view->calls.size());
    EXPECT_EQ(0, view->GetThemeImage(0));
    EXPECT_EQ(0u, view->GetThemeColor(1));
    // A null view must be accepted; getting back from the call is the whole check.
    ApplyPageTheme(nullptr, TOVString(u"/nonexistent/KWLInfo.ini"), nullptr);
}

TEST_F(ThemeTest, TheGameFoldersThemeFileLoads) {
    ApplyPageTheme(view, TOVString::FromUtf8(TOV_GAME_DIR "/KWLInfo.ini"), nullptr);
    EXPECT_EQ(0xFFFFFFu, view->GetThemeColor(2));
}

// List gives the strings back only when the message is a value request, the parameter is not null
// and the list is not empty. One string is a name; with two, the first is the attribute's value
// and the second its name, so IsAttribute looks at the second and IsName refuses the list.
TEST(PageRequest, ListsWithoutStringsAndOtherMessagesAreNotRequests) {
    TOVStrings empty;
    TOVStrings one;
    one.Add(TOVString(u"imgpath"));
    TOVStrings two;
    two.Add(TOVString(u"%sKWL\\a.img"));
    two.Add(TOVString(u"imgpath"));
    EXPECT_EQ(nullptr, PageRequest::List(PageValueRequest, (unsigned long)&empty));
    EXPECT_EQ(nullptr, PageRequest::List(PageValueRequest, 0));
    EXPECT_EQ(nullptr, PageRequest::List(KeyPress, (unsigned long)&one));
    EXPECT_EQ(&one, PageRequest::List(PageValueRequest, (unsigned long)&one));
    // A single string is a name, never an attribute.
    EXPECT_TRUE(PageRequest::IsName(&one, u"imgpath"));
    EXPECT_FALSE(PageRequest::IsAttribute(&one, u"imgpath"));
    EXPECT_TRUE(PageRequest::IsAttribute(&two, u"imgpath"));
    EXPECT_FALSE(PageRequest::IsName(&two, u"imgpath"));
    EXPECT_FALSE(PageRequest::IsName(nullptr, u"imgpath"));
    EXPECT_FALSE(PageRequest::IsName(&empty, u""));
}

// Only the first %s is filled. Other percent signs stay as they are, because the templates come
// out of page markup and may hold directives for which no argument was given.
TEST(PageTemplate, OnlyTheOnePlaceholderIsReplaced) {
    TOVString folder(u"/game/");
    struct {
        const char16_t* templ;
        const char16_t* out;
    } cases[] = {{u"%s", u"/game/"},
                 {u"<p>%s</p>", u"<p>/game/</p>"},
                 {u"%s %s %d", u"/game/ %s %d"},
                 {u"%n", u"%n"},
                 {u"no placeholder", u"no placeholder"}};
    for (auto& c : cases) {
        TOVString r;
        r.Format(c.templ, folder);
        EXPECT_TRUE(r == c.out);
    }
}

// The form base with nothing of its own, as the simplest form has it.
class PlainForm : public FormBase {
public:
    static PlainForm* Make(DUVUWSEngine* e, DUVUWSFrame* f) { return new PlainForm(e, f); }
    PlainForm(DUVUWSEngine* e, DUVUWSFrame* f, int setBaseWord = 1) : FormBase(e, f, setBaseWord) {}
};

// Pins what a form gets without overriding anything: node events answer 1 whatever the event,
// while form messages and InitForm answer 0. The base word is 1 unless the constructor is told 0.
TEST_F(UiTest, FormBaseGivesTheCommonResults) {
    PlainForm* f = PlainForm::Make(engine, engine->GetFrame(1));
    EXPECT_EQ(1, f->OnNodeEvent(3002, 1, 0));
    EXPECT_EQ(1, f->OnNodeEvent(3002, 7, 0));
    EXPECT_EQ(0, f->HandleFormMsg(KeyPress, 1, 0));
    EXPECT_EQ(0, f->InitForm());
    EXPECT_EQ(1, f->baseWord);
    EXPECT_EQ(3001, f->GetID());
    f->Release();
    PlainForm* keeps = new PlainForm(engine, engine->GetFrame(1), 0);
    EXPECT_EQ(0, keeps->baseWord);
    keeps->Release();
}

// The observer classes can be used as they are, and their answers are null or 0, so a derived
// observer need only override the calls it cares about.
TEST_F(UiTest, DefaultObserversAnswerNothing) {
    UWSEngineObserver scene;
    EditBoxObserver edit;
    MenuPaneObserver menu;
    EXPECT_EQ(nullptr, scene.CreateForm(engine->GetFrame(0)));
    EXPECT_EQ(0, scene.OnCommand(1002, 1, 0));
    EXPECT_EQ(0, edit.OnEditEvent(1, 1));
    EXPECT_EQ(0, edit.OnTextChanged(1));
    EXPECT_EQ(0, menu.OnMenuEvent(1));
    EXPECT_EQ(0, menu.OnMenuItemChosen(1));
}

} // namespace
