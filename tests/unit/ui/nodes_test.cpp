/*
 * Tests the single kinds of nodes, which are menus with sub-menus, edit boxes, scroll bars and
 * panels, by keys, typed characters, pointer presses and direct calls. The fixtures for menus,
 * boxes and bars each open one frame and check the node's kind, so that their tests can use a
 * typed pointer at once. Items added to a menu or shown again get their place through CommitMenu,
 * which has to run before positions are read. Boxes and bars report what the user changes to the
 * log, but not what the program sets.
 */
#include "duvuceditbox.h"
#include "duvucmenuitem.h"
#include "duvucmenupane.h"
#include "duvucpanel.h"
#include "duvucscrollbar.h"
#include "tovimage.h"
#include "uifixture.h"

namespace {

// Positions of the frames in the test package: a frame put in before one of these shifts its
// number.
enum { kMenu = 2, kEdit = 3, kBar = 4, kPanel = 5 };

class MenuTest : public UiTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because Open works on the engine.
        UiTest::SetUp();
        form = Open(kMenu);
        ASSERT_NE(nullptr, form);
        // static_cast checks nothing, so the kind is asserted before a test calls anything that
        // only a pane has. A failed assertion in SetUp keeps the test body from running.
        pane = static_cast<DUVUCMenuPane*>(Node(form, 2015));
        ASSERT_EQ(DUVUCNode::KindMenuPane, pane->GetKind());
    }
    // Asks the active pane, which is the sub-menu while one is open, and gives -1 when no item is
    // current.
    int Current() {
        return pane->GetActivePane()->GetCurItem() ? pane->GetActivePane()->GetCurItem()->GetID() : -1;
    }
    DUVUCForm* form = nullptr;
    DUVUCMenuPane* pane = nullptr;
};

TEST_F(MenuTest, UpAndDownSkipHiddenAndDisabledItemsAndWrap) {
    EXPECT_EQ(2004, Current());
    // 2010 is hidden and 2013 disabled.
    int expected[] = {2012, 2014, 2004, 2012};
    // From 2004 three steps down reach 2012, 2014 and, by the wrap, 2004 again; the fourth ends on
    // 2012. Going up from there gives 2004 and then wraps to 2014.
    for (int id : expected) {
        Key(5);
        EXPECT_EQ(id, Current());
    }
    Key(4);
    EXPECT_EQ(2004, Current());
    Key(4);
    EXPECT_EQ(2014, Current());
    EXPECT_EQ(2, log.Count("menuevent 2014")); // reached twice
}

TEST_F(MenuTest, HiddenItemsTakeNoLine) {
    // Lines are 16 high. The hidden 2010 takes none, so 2012 follows 2004 directly at 16. The
    // disabled 2013 keeps its line at 32 although the keys skip it. Once 2010 is shown and the
    // menu committed, 2012 moves down to 32.
    EXPECT_EQ(0, pane->FindMenuItem(2004)->GetPos().y);
    EXPECT_EQ(16, pane->FindMenuItem(2012)->GetPos().y);
    EXPECT_EQ(32, pane->FindMenuItem(2013)->GetPos().y);
    pane->FindMenuItem(2010)->SetVisible(1);
    pane->CommitMenu();
    EXPECT_EQ(32, pane->FindMenuItem(2012)->GetPos().y);
}

TEST_F(MenuTest, SubMenuOpensAndItsItemIsChosenReportingPaneThenScene) {
    Key(5); // to 2012, which owns the sub-menu
    Key(1);
    DUVUCMenuPane* sub = pane->GetOpenSubMenu();
    ASSERT_NE(nullptr, sub);
    EXPECT_EQ(2100, sub->GetID());
    EXPECT_TRUE(sub->IsVisible());
    EXPECT_EQ(2031, Current());
    Key(5);
    Key(1);
    int chosen = log.IndexOf("chosen 2032");
    int command = log.IndexOf("command 2032 1 0");
    ASSERT_GE(chosen, 0);
    EXPECT_LT(chosen, command);
    // 2012 only opened its sub-menu, and that does not count as a choice.
    EXPECT_EQ(0, log.Count("chosen 2012"));
    Key(6); // back out of the sub-menu
    EXPECT_EQ(nullptr, pane->GetOpenSubMenu());
    EXPECT_FALSE(sub->IsVisible());
    EXPECT_EQ(2012, Current());
}

TEST_F(MenuTest, ItemsAreFoundInSubMenusAndAppendedOnes) {
    // The search goes down into sub-menus, even while they are closed.
    ASSERT_NE(nullptr, pane->FindMenuItem(2031));
    EXPECT_EQ(nullptr, pane->FindMenuItem(9999));
    DUVUCMenuPane* sub = pane->FindMenuItem(2012)->GetSubMenu();
    ASSERT_NE(nullptr, sub);
    EXPECT_EQ(nullptr, pane->FindMenuItem(2004)->GetSubMenu());
    // 0x10100 | 3 is 0x10103, which the log writes in decimal as 65795. The sub-menu already holds
    // 2031 and 2032 at 0 and 16, so the new item lands at 32.
    DUVUCMenuItem* added = sub->AppendMenuItem(0x10100 | 3, TOVString(u"Carol"));
    ASSERT_NE(nullptr, added);
    sub->CommitMenu();
    EXPECT_EQ(added, pane->FindMenuItem(0x10103));
    EXPECT_EQ(32, added->GetPos().y);
    EXPECT_TRUE(added->GetText() == u"Carol");
    // The item belongs to the sub-menu but is set through the top pane, which has to pass the
    // request down. The top pane itself stays on 2004, so one step down still reaches 2012.
    pane->SetCurItem(added, 1);
    Key(5);
    Key(1); // opens the sub-menu, where the appended item is current
    EXPECT_EQ(0x10103, Current());
    // Called on the top pane, this chooses the current item of the open sub-menu.
    pane->SelectCurItem();
    EXPECT_EQ(1, log.Count("chosen 65795"));
    EXPECT_EQ(1, log.Count("command 65795 1 0"));
}

TEST_F(MenuTest, DisabledOrHiddenItemsAreNeverChosen) {
    // These are items the keys would skip. Whether SetCurItem takes them is left open here; what
    // counts is that SelectCurItem reports neither.
    pane->SetCurItem(pane->FindMenuItem(2013), 1);
    pane->SelectCurItem();
    DUVUCMenuItem* hidden = pane->FindMenuItem(2010);
    pane->SetCurItem(hidden, 1);
    pane->SelectCurItem();
    EXPECT_EQ(-1, log.IndexOf("chosen 2013"));
    EXPECT_EQ(-1, log.IndexOf("chosen 2010"));
    EXPECT_EQ(-1, log.IndexOf("command 2013 1 0"));
}

TEST_F(MenuTest, SetCurItemCountsShownItemsAndCloseSubMenuCloses) {
    // The index counts shown items from zero: 2004 is 0 and, as 2010 is hidden, 2012 is 1. Index 9
    // is past the end: it gives 0 and leaves 2012 current, which is why SelectCurItem then opens a
    // sub-menu.
    EXPECT_EQ(1, pane->SetCurItem(1, 1));
    EXPECT_EQ(2012, Current());
    EXPECT_EQ(0, pane->SetCurItem(9, 1));
    pane->SelectCurItem();
    ASSERT_NE(nullptr, pane->GetOpenSubMenu());
    EXPECT_EQ(1, pane->CloseSubMenu());
    EXPECT_EQ(nullptr, pane->GetOpenSubMenu());
    EXPECT_EQ(0, pane->CloseSubMenu());
}

TEST_F(MenuTest, KeysReachEveryItemOfALongSubMenu) {
    // One item per friend: far more than a menu of the package holds.
    DUVUCMenuPane* sub = pane->FindMenuItem(2012)->GetSubMenu();
    for (int i = 0; i < 300; ++i)
        ASSERT_NE(nullptr, sub->AppendMenuItem(0x10100 | i, TOVString(u"Friend")));
    sub->CommitMenu();
    Key(5);
    Key(1); // opens the sub-menu at 2031
    ASSERT_EQ(sub, pane->GetOpenSubMenu());
    Key(4); // up from the first wraps to the last
    EXPECT_EQ(0x10100 | 299, Current());
    Key(5); // and down from the last back to the first
    EXPECT_EQ(2031, Current());
    // With 2031, 2032 and the 300 appended ones there are 302 items, so 301 steps down from the
    // first end on the last.
    for (int i = 0; i < 301; ++i)
        Key(5);
    EXPECT_EQ(0x10100 | 299, Current());
    Key(1);
    EXPECT_EQ(1, log.Count("chosen " + std::to_string(0x10100 | 299)));
}

TEST_F(MenuTest, SubMenuHigherThanTheScreenScrollsWithItsCurrentItem) {
    DUVUCMenuPane* sub = pane->FindMenuItem(2012)->GetSubMenu();
    // Together with 2031 and 2032 this makes 42 lines of 16, or 672 in height, while the pane has
    // to end at 299 at the latest. The rest is reached by scrolling.
    for (int i = 0; i < 40; ++i)
        sub->AppendMenuItem(0x10100 | i, TOVString(u"Friend"));
    sub->CommitMenu();
    Key(5);
    Key(1);
    ASSERT_EQ(sub, pane->GetOpenSubMenu());
    TOVRect view = sub->GetScreenRect();
    EXPECT_GE(view.top, 0);
    EXPECT_LE(view.bottom, 299);
    // An item's screen rectangle moves with the scrolling, so comparing it with the pane's tells
    // whether the line is shown in full. Touching an edge is allowed.
    auto inView = [&](DUVUCNode* n) {
        TOVRect r = n->GetScreenRect();
        return r.top >= view.top && r.bottom <= view.bottom;
    };
    EXPECT_TRUE(inView(sub->GetCurItem()));
    // Down through every line and round to the first again.
    for (int i = 0; i < 42; ++i) {
        Key(5);
        EXPECT_TRUE(inView(sub->GetCurItem())) << "after " << i + 1 << " steps";
    }
    EXPECT_EQ(2031, Current());
    Key(4); // the last line, from the first
    ASSERT_TRUE(inView(sub->GetCurItem()));
    canvas->Clear(0);
    engine->Render();
    TOVRect r = sub->GetCurItem()->GetScreenRect();
    EXPECT_EQ(TOVCanvas::FromRgb24(0x3050A0), canvas->GetPixel(r.left + 1, r.top + 1));
    // The press uses the same rectangle as the pixel check, so drawing and hit testing must agree
    // on how far the pane has scrolled.
    Press(r.left + 2, (r.top + r.bottom) / 2);
    EXPECT_EQ(1, log.Count("chosen " + std::to_string(0x10100 | 39)));
}

TEST_F(MenuTest, LinesScrolledOutOfTheirPaneAreNeitherDrawnNorPressed) {
    for (int i = 0; i < 20; ++i)
        pane->AppendMenuItem(0x10100 | i, TOVString(u"Line"));
    pane->CommitMenu();
    TOVRect view = pane->GetScreenRect();
    ASSERT_LE(view.bottom, 299);
    for (int i = 0; i < 15; ++i)
        Key(5);
    // Without any scrolling no line would lie above the pane, and the checks below would prove
    // nothing.
    ASSERT_GT(pane->GetScrollTop(), 0);
    TOVRect cur = pane->GetCurItem()->GetScreenRect();
    EXPECT_GE(cur.top, view.top);
    EXPECT_LE(cur.bottom, view.bottom);
    // Just above the pane, where lines scrolled out of it lie: the form's own background.
    canvas->Clear(0);
    engine->Render();
    EXPECT_EQ(TOVCanvas::FromRgb24(0x182838), canvas->GetPixel(20, view.top - 3));
    log.lines.clear();
    Press(20, view.top - 3);
    // rfind with position 0 gives 0 only for a line that starts with "chosen". Other lines from
    // the press are allowed.
    for (const std::string& l : log.lines)
        EXPECT_NE(0u, l.rfind("chosen", 0)) << l;
}

TEST_F(MenuTest, PointerPressOnAnItemChoosesIt) {
    // The form is at (0, 100), the pane at (10, 10); 2014 is the fourth line.
    Press(20, 100 + 10 + 3 * 16 + 4);
    EXPECT_EQ(1, log.Count("chosen 2014"));
    EXPECT_EQ(1, log.Count("command 2014 1 0"));
}

class EditTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form = Open(kEdit);
        ASSERT_NE(nullptr, form);
        box = static_cast<DUVUCEditBox*>(Node(form, 11004));
        ASSERT_EQ(DUVUCNode::KindEditBox, box->GetKind());
    }
    TOVString Text() {
        TOVString t;
        box->GetText(t);
        return t;
    }
    DUVUCForm* form = nullptr;
    DUVUCEditBox* box = nullptr;
};

TEST_F(EditTest, TypedCharactersGoToTheFocusedBoxAndAreReported) {
    Char('h');
    Char('i');
    EXPECT_TRUE(Text() == u"hi");
    EXPECT_EQ(2, log.Count("changed 11004"));
    // Unit 8 takes the last character away, while 13 is reported as an event of the box and leaves
    // the text as it was.
    Char(8);
    EXPECT_TRUE(Text() == u"h");
    Char(13);
    EXPECT_EQ(1, log.Count("edit 11004 1"));
    EXPECT_TRUE(Text() == u"h");
}

TEST_F(EditTest, TheMaximumLengthHoldsAndControlUnitsAreNotText) {
    for (int i = 0; i < 12; ++i)
        Char('0' + i % 10);
    // Twelve characters are typed and 8 fit. The four refused ones make no report either, since
    // the text did not change.
    EXPECT_EQ(8, Text().GetLength());
    EXPECT_EQ(8, log.Count("changed 11004"));
    // Emptying the box from the program leaves the count at 8, and so must the three units below,
    // none of which changes the text.
    box->SetText(TOVString(u""), 1);
    Char(7);
    Char(127);
    Char(8); // nothing to remove
    EXPECT_EQ(0, Text().GetLength());
    EXPECT_EQ(8, log.Count("changed 11004"));
}

TEST_F(EditTest, ProgramTextIsNotReportedAndNumericBoxesTakeDigitsOnly) {
    box->SetText(TOVString(u"12"), 1);
    EXPECT_EQ(0, log.Count("changed 11004"));
    box->SetNumeric(1);
    // The box holds "12" from the program. The x is refused, the 3 is appended, and only the 3 is
    // reported.
    Char('x');
    Char('3');
    EXPECT_TRUE(Text() == u"123");
    EXPECT_EQ(1, log.Count("changed 11004"));
}

TEST_F(EditTest, UnfocusedBoxTakesNothingAndKeysMoveTheFocusOn) {
    Key(5);
    EXPECT_FALSE(box->IsFocused());
    EXPECT_TRUE(Node(form, 11002)->IsFocused());
    Char('a');
    EXPECT_EQ(0, Text().GetLength());
    Key(4);
    EXPECT_TRUE(box->IsFocused());
    Char('a');
    // A single "a" shows that the one typed without the focus was dropped and not held back.
    EXPECT_TRUE(Text() == u"a");
}

TEST_F(UiTest, FocusingANodeTakesTheFocusFromTheOtherNodesOfItsForm) {
    // A key marked focused ahead of the box: a form that focuses the box must still get the typing.
    UwpCompiler::Result r = UwpCompiler::Compile("package \"F.uwp\"\nframe 14001 0 0 240 100\n"
                                                 "  key 14002 0 0 50 20 focused\n"
                                                 "  edit 14004 0 30 200 18\n"
                                                 "  key 14003 60 0 50 20\n",
                                                 "inline");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(0, engine->LoadPackageBytes(r.bytes.data(), (int)r.bytes.size(), host.folder));
    // The inline package has taken the place of the test package, so index 0 is its only frame.
    DUVUCForm* f = Open(0);
    ASSERT_NE(nullptr, f);
    DUVUCEditBox* box = static_cast<DUVUCEditBox*>(Node(f, 14004));
    DUVUCNode* send = Node(f, 14002);
    box->SetFocused(1);
    EXPECT_FALSE(send->IsFocused());
    Char('h');
    TOVString t;
    box->GetText(t);
    EXPECT_TRUE(t == u"h");
    Key(1); // select goes to the box, not to the key that lost the focus
    EXPECT_EQ(1, log.Count("edit 14004 1"));
    EXPECT_EQ(0, log.Count("command 14002 1 0"));
    // The same in the other direction: the box loses the focus to the key, so the x below goes
    // nowhere and the text stays "h".
    send->SetFocused(1);
    EXPECT_FALSE(box->IsFocused());
    Char('x');
    box->GetText(t);
    EXPECT_TRUE(t == u"h");
    Key(5); // the walk goes on from the key that holds the focus now
    EXPECT_TRUE(box->IsFocused());
}

class BarTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form = Open(kBar);
        ASSERT_NE(nullptr, form);
        bar = static_cast<DUVUCScrollBar*>(Node(form, 8007));
        ASSERT_EQ(DUVUCNode::KindScrollBar, bar->GetKind());
    }
    DUVUCForm* form = nullptr;
    DUVUCScrollBar* bar = nullptr;
};

TEST_F(BarTest, PackageValuesAndPositionsKeptInRange) {
    EXPECT_EQ(100, bar->GetMax());
    EXPECT_EQ(50, bar->GetBodySize());
    EXPECT_EQ(5, bar->GetSmallChange());
    // A position outside 0 to 100 is moved to the nearer end and not refused, even at the largest
    // int.
    struct {
        int set, got;
    } cases[] = {{-5, 0}, {0, 0}, {50, 50}, {100, 100}, {101, 100}, {0x7FFFFFFF, 100}};
    for (auto& c : cases) {
        bar->SetPosition(c.set);
        EXPECT_EQ(c.got, bar->GetPosition()) << c.set;
    }
    // The last case left the position at 100. A lower maximum pulls it down to 10, and as the
    // program caused this, no scroll is logged.
    bar->SetMax(10);
    EXPECT_EQ(10, bar->GetPosition());
    EXPECT_EQ(0, log.Count("scroll 8007 10"));
}

TEST_F(BarTest, PointerPressAndDragMoveAndReport) {
    // The bar spans x 10..209 at y 100..111 on the screen.
    Press(209, 105);
    // The ends of the bar map to the ends of the range: column 209 gives 100, and column 10 below
    // gives 0.
    EXPECT_EQ(100, bar->GetPosition());
    EXPECT_EQ(1, log.Count("scroll 8007 100"));
    Move(10, 105);
    EXPECT_EQ(0, bar->GetPosition());
    EXPECT_EQ(1, log.Count("scroll 8007 0"));
    Move(10, 105); // no change, no report
    EXPECT_EQ(1, log.Count("scroll 8007 0"));
    Press(100, 200); // elsewhere: the drag ends
    Move(209, 105);
    // If the drag were still running, the move to column 209 would have set 100.
    EXPECT_EQ(0, bar->GetPosition());
}

TEST_F(BarTest, DisabledBarIgnoresThePointer) {
    bar->SetEnabled(0);
    Press(209, 105);
    EXPECT_EQ(0, bar->GetPosition());
    EXPECT_EQ(-1, log.IndexOf("scroll 8007 100"));
}

TEST_F(UiTest, PanelKeepsItsOwnReferenceOnTheObject) {
    DUVUCForm* f = Open(kPanel);
    DUVUCPanel* panel = static_cast<DUVUCPanel*>(Node(f, 5004));
    ASSERT_EQ(DUVUCNode::KindPanel, panel->GetKind());
    TOVImage* photo = TOVImage::Create(32, 32);
    for (int i = 0; i < 32 * 32; ++i)
        photo->GetPixels()[i] = 0xF800;
    panel->SetGrpObject(photo);
    // One reference is the test's and one the panel's. After the Release below the panel alone
    // keeps the image alive for the drawing.
    EXPECT_EQ(2, photo->GetRefCount());
    photo->Release();
    canvas->Clear(0);
    engine->Render();
    EXPECT_EQ(0xF800, canvas->GetPixel(20, 20));
    // Taken again before the panel lets go. Without it SetGrpObject(nullptr) would drop the last
    // reference, and the count would be read from a freed image.
    photo->AddRef();
    panel->SetGrpObject(nullptr);
    EXPECT_EQ(1, photo->GetRefCount());
    photo->Release();
    canvas->Clear(0);
    engine->Render();
    EXPECT_NE(0xF800, canvas->GetPixel(20, 20));
}

TEST_F(UiTest, NodesFindDescendantsAtAnyDepthAndTheirScreenPlace) {
    DUVUCForm* f = Open(kPanel);
    DUVUCNode* inner = f->FindNode(5009);
    ASSERT_NE(nullptr, inner);
    EXPECT_EQ(5008, inner->GetParent()->GetID());
    EXPECT_EQ(nullptr, inner->FindNode(5008));         // not upwards
    EXPECT_EQ(nullptr, Node(f, 5008)->FindNode(5002)); // not sideways
    // The point is carried up through all the enclosing nodes by adding their offsets: x is 10 +
    // 15 + 1 = 26 and y is 100 + 34 + 2 = 136.
    TOVPoint p = inner->ClientToScreen(TOVPoint(1, 2));
    EXPECT_EQ(10 + 15 + 1, p.x);
    EXPECT_EQ(100 + 34 + 2, p.y);
    EXPECT_EQ(200, inner->GetSize().x);
}

} // namespace
