/*
 * Tests the UI engine from the outside: forms are opened from frames of a test package, fed keys,
 * pointer presses and passing time, and judged by return values, canvas pixels and a log of text
 * lines. Nodes, forms and the scene all write to that one log, so the position of a line shows the
 * order of the callbacks. Frames are picked by index, but the forms and nodes built from them are
 * found by ids such as 3001. A closing form goes away only as Advance moves the time on, and a
 * pixel tells something only after Clear and Render.
 */
#include <filesystem>

#include "duvucbutton.h"
#include "duvucnode.h"
#include "tovimage.h"
#include "uifixture.h"

namespace {

// Frame indices of the test package.
enum { kMain = 0, kDialog = 1, kMenu = 2, kEdit = 3, kBar = 4, kPanel = 5 };

TEST_F(UiTest, BuiltFormIsFoundByItsTypeIdAndShownWithStateTwo) {
    DUVUCForm* f = Open(kDialog);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(f, engine->GetRootNode()->FindNode(3001));
    EXPECT_EQ(3001, f->GetID());
    EXPECT_EQ(2, f->state);
    EXPECT_TRUE(f->IsVisible());
    EXPECT_EQ(1, log.Count("init 3001"));
    // The opener's reference is gone; the engine's keeps the form.
    EXPECT_EQ(1, f->GetRefCount());
}

TEST_F(UiTest, FormsGiveTheLibraryFlagsAndTheBaseWord) {
    DUVUCForm* f = Open(kMain);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(0, f->GetFlagA());
    EXPECT_EQ(0, f->GetFlagB());
    EXPECT_EQ(1, f->GetFlagC());
    EXPECT_EQ(0, f->GetFlagD());
    EXPECT_EQ(1, f->baseWord);
}

TEST_F(UiTest, NodeThePackageLacksIsNullAndSkipped) {
    TestForm* f = static_cast<TestForm*>(Open(kDialog));
    ASSERT_NE(nullptr, f);
    // A lookup of a node the package does not hold leaves null in the form's field, and the form
    // is built all the same.
    EXPECT_EQ(nullptr, f->missing);
    EXPECT_EQ(nullptr, engine->GetFrame(99));
    EXPECT_EQ(nullptr, engine->GetFrame(-1));
    EXPECT_EQ(nullptr, FormBase::Build(engine, 99));
    EXPECT_EQ(nullptr, engine->CreateNodeByFrame(nullptr, nullptr));
}

TEST_F(UiTest, FrameWithoutAFormBuildsNothing) {
    // The frame itself is valid; only its type is refused. The key and the Render that follow run
    // on an engine without any form, and the empty log shows that not even an init was reported.
    scene.refuseType = 3001;
    EXPECT_EQ(nullptr, Open(kDialog));
    EXPECT_EQ(nullptr, engine->GetRootNode()->FindNode(3001));
    Key(1);
    engine->Render();
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(UiTest, KeysMoveTheFocusBetweenKeysWithWrapAround) {
    DUVUCForm* f = Open(kDialog);
    DUVUCNode* ok = Node(f, 3002);
    DUVUCNode* cancel = Node(f, 3003);
    ASSERT_TRUE(ok && cancel);
    ASSERT_TRUE(ok->IsFocused());
    // The steps build on each other, starting with the focus on ok. With two keys in the dialog
    // each move must land on the other one, so the second 5 already needs the wrap from the last
    // key to the first.
    struct Step {
        int key;
        DUVUCNode* focused;
    } steps[] = {{5, cancel}, {5, ok}, {4, cancel}, {7, ok}, {6, cancel}};
    for (const Step& s : steps) {
        Key(s.key);
        EXPECT_TRUE(s.focused->IsFocused()) << "after key " << s.key;
        EXPECT_FALSE((s.focused == ok ? cancel : ok)->IsFocused()) << "after key " << s.key;
    }
}

TEST_F(UiTest, SelectActivatesTheFocusedKeyReportingNodeThenScene) {
    Open(kDialog);
    Key(5);
    Key(1);
    int node = log.IndexOf("node 3003 1 0");
    int command = log.IndexOf("command 3003 1 0");
    int form = log.IndexOf("form 3001 80000002 1");
    // IndexOf gives -1 for a line that is absent, and -1 would pass the less-than checks below, so
    // presence is asserted first.
    ASSERT_GE(node, 0);
    ASSERT_GE(command, 0);
    EXPECT_LT(node, command);
    EXPECT_LT(command, form); // the form hears the key after its nodes acted
    EXPECT_EQ(0, log.Count("node 3002 1 0"));
}

TEST_F(UiTest, PointerPressActivatesTheKeyUnderItAndFocusesIt) {
    DUVUCForm* f = Open(kDialog);
    // The dialog is at (20, 80); its cancel key at (110, 60), 70 x 20.
    Press(20 + 110 + 5, 80 + 60 + 5);
    EXPECT_EQ(1, log.Count("node 3003 1 0"));
    EXPECT_EQ(1, log.Count("command 3003 1 0"));
    EXPECT_TRUE(Node(f, 3003)->IsFocused());
    EXPECT_FALSE(Node(f, 3002)->IsFocused());
    // Just outside the key, and on the form's bare background: nothing is activated.
    log.lines.clear();
    // The key covers x 130 to 199, so 20 + 110 + 70 = 200 is the first column beside it. The
    // second press lands 5 pixels inside the dialog's corner at (20, 80).
    Press(20 + 110 + 70, 80 + 60 + 5);
    Press(25, 85);
    EXPECT_EQ(-1, log.IndexOf("command 3003 1 0"));
    EXPECT_EQ(-1, log.IndexOf("command 3002 1 0"));
}

TEST_F(UiTest, HiddenOrDisabledKeyIsNeverActivated) {
    struct Case {
        const char* what;
        void (*spoil)(DUVUCNode*);
    } cases[] = {{"disabled", [](DUVUCNode* n) { n->SetEnabled(0); }},
                 {"hidden", [](DUVUCNode* n) { n->SetVisible(0); }}};
    for (const Case& c : cases) {
        DUVUCForm* f = Open(kDialog);
        ASSERT_NE(nullptr, f);
        c.spoil(Node(f, 3002));
        // Cleared after the key has been spoiled, so that the counts below cover only the select
        // key and the press.
        log.lines.clear();
        Key(1);
        Press(20 + 20 + 5, 80 + 60 + 5);
        EXPECT_EQ(0, log.Count("command 3002 1 0")) << c.what;
        EXPECT_EQ(0, log.Count("node 3002 1 0")) << c.what;
        // The dialog of this case has to be gone before the next case opens its own with the same
        // ids.
        f->CloseForm(0);
        Advance(1);
    }
}

TEST_F(UiTest, ClosedFormIsFreedThenReleasedExactlyOnceAfterItMovedOut) {
    TestForm* f = static_cast<TestForm*>(Open(kDialog));
    f->closeOnActivation = 3002;
    Key(1); // the focused key closes the form over 200 ms
    // State 2 is an open form, 3 one that is closing. At 100 ms the 200 ms are half over and
    // nothing is freed yet; at 250 ms they have passed, and the free must be logged before the
    // release.
    EXPECT_EQ(3, f->state);
    EXPECT_EQ(0, f->CloseForm(200)); // a second close does nothing
    Advance(100);
    EXPECT_EQ(0, log.Count("free 3001"));
    Advance(150);
    EXPECT_EQ(1, log.Count("free 3001"));
    EXPECT_EQ(1, log.Count("releasei 3001"));
    EXPECT_LT(log.IndexOf("free 3001"), log.IndexOf("releasei 3001"));
    // From here on nothing is read through f, because the engine held the last reference. Only the
    // root and the log are asked.
    EXPECT_EQ(nullptr, engine->GetRootNode()->FindNode(3001));
    Advance(500);
    Key(1);
    EXPECT_EQ(1, log.Count("free 3001"));
    EXPECT_EQ(1, log.Count("releasei 3001"));
}

TEST_F(UiTest, TheRootFindsOpenFormsOnlyAndTheTopmostFirst) {
    DUVUCForm* old = Open(kDialog);
    old->CloseForm(200);
    Advance(50); // still sliding out
    DUVUCNode* root = engine->GetRootNode();
    // A closing form is hidden from the search together with its nodes, so a caller cannot pick up
    // an object that is about to be released.
    EXPECT_EQ(nullptr, root->FindNode(3001));
    EXPECT_EQ(nullptr, root->FindNode(3002));
    DUVUCForm* again = Open(kDialog);
    // The old dialog is still alive here, so two forms carry the id 3001 and only their pointers
    // tell them apart.
    ASSERT_NE(old, again);
    EXPECT_EQ(again, root->FindNode(3001));
    EXPECT_EQ(again->FindNode(3002), root->FindNode(3002));
    // Two open ones: the one on top.
    DUVUCForm* third = Open(kDialog);
    EXPECT_EQ(third, root->FindNode(3001));
    // 50 + 200 ms bring the first dialog past its 200 ms, which gives the one release. The two
    // dialogs opened later stay.
    Advance(200);
    EXPECT_EQ(1, log.Count("releasei 3001"));
    EXPECT_EQ(third, root->FindNode(3001));
}

TEST_F(UiTest, FormThatIsNeverShownIsReleasedWhenClosed) {
    DUVUCForm* f = FormBase::Build(engine, kDialog);
    ASSERT_NE(nullptr, f);
    // Build leaves a reference with the caller. CloseForm has to come before Release, since f may
    // be gone after it.
    f->CloseForm(200);
    f->Release();
    Advance(1);
    EXPECT_EQ(1, log.Count("releasei 3001"));
}

TEST_F(UiTest, OpenFormsAreUpdatedUntilTheyClose) {
    TestForm* f = static_cast<TestForm*>(Open(kDialog, 300));
    Advance(10);
    Advance(10);
    // One Advance makes one update, whatever its length. The form counts as open, state 2,
    // although only 20 of its 300 ms of sliding in have passed.
    EXPECT_EQ(2, f->updates);
    EXPECT_EQ(2, f->state);
    // Only the engine holds it now, and it is drawn and hears input all the same.
    Advance(300);
    canvas->Clear(0);
    engine->Render();
    EXPECT_EQ(TOVCanvas::FromRgb24(0x203040), canvas->GetPixel(30, 95));
    Key(5);
    EXPECT_EQ(1, log.Count("form 3001 80000002 5"));
    // Once it has moved out nothing reaches it any more.
    f->CloseForm(200);
    Advance(250);
    ASSERT_EQ(1, log.Count("releasei 3001"));
    // The length of the whole log is kept, so any later line fails the last check, whatever its
    // text.
    size_t after = log.lines.size();
    Advance(10);
    Key(5);
    Press(30, 95);
    canvas->Clear(0);
    engine->Render();
    EXPECT_EQ(0, canvas->GetPixel(30, 95));
    EXPECT_EQ(after, log.lines.size());
}

TEST_F(UiTest, ShowSlidesTheFormInFromBelow) {
    DUVUCForm* f = Open(kDialog, 300);
    EXPECT_EQ(300, f->GetPos().y);
    Advance(150);
    // Half of the 300 ms gives half of the way from 300 up to 80, which is 190. After the other
    // half the form rests at its place from the package.
    EXPECT_EQ(80 + (300 - 80) / 2, f->GetPos().y);
    Advance(150);
    EXPECT_EQ(80, f->GetPos().y);
    EXPECT_EQ(20, f->GetPos().x);
}

TEST_F(UiTest, InputGoesToTheTopmostOpenFormOnly) {
    Open(kMain);
    DUVUCForm* dialog = Open(kDialog);
    Key(1);
    EXPECT_EQ(1, log.Count("form 3001 80000002 1"));
    EXPECT_EQ(0, log.Count("form 1001 80000002 1"));
    dialog->CloseForm(0);
    Advance(1);
    Key(1);
    EXPECT_EQ(1, log.Count("form 1001 80000002 1"));
}

TEST_F(UiTest, FormsAfterAClosedMainFormGoOnDrawingAndUpdating) {
    // The main form was opened first, so it leaves from beneath the dialog. The dialog must go on
    // getting time, drawing and keys.
    DUVUCForm* main = Open(kMain);
    TestForm* dialog = static_cast<TestForm*>(Open(kDialog));
    main->CloseForm(200);
    Advance(250);
    EXPECT_EQ(1, log.Count("releasei 1001"));
    // Taken after the main form's release, so that one more Advance must add exactly one: the
    // dialog is neither passed over nor updated twice.
    int before = dialog->updates;
    Advance(10);
    EXPECT_EQ(before + 1, dialog->updates);
    canvas->Clear(0);
    engine->Render();
    EXPECT_EQ(TOVCanvas::FromRgb24(0x203040), canvas->GetPixel(30, 95));
    EXPECT_EQ(0, canvas->GetPixel(5, 50)); // where the main form was
    Key(1);
    EXPECT_EQ(1, log.Count("command 3002 1 0"));
}

TEST_F(UiTest, NoInputReachesAnythingWithoutAnOpenForm) {
    Key(1);
    Press(10, 10);
    Char('a');
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(UiTest, SoftKeysActivateTheMainFormsKeys) {
    Open(kMain);
    Key(2);
    Key(3);
    EXPECT_EQ(1, log.Count("command 1002 1 0"));
    EXPECT_EQ(1, log.Count("command 1003 1 0"));
}

TEST_F(UiTest, SoftKeysFollowTheFlagsOfOtherForms) {
    Open(kMain);
    Open(kMenu);
    Key(2);
    Key(3);
    EXPECT_EQ(1, log.Count("command 2002 1 0"));
    EXPECT_EQ(1, log.Count("command 2003 1 0"));
    // The main form below has soft keys of its own, but only those of the topmost form answer.
    EXPECT_EQ(0, log.Count("command 1002 1 0"));
}

TEST_F(UiTest, SoftKeyNodesSlideOutAndBackIn) {
    DUVUCForm* f = Open(kMain);
    DUVUCNode* left = Node(f, 1002);
    // The node rests at y 280. After 200 ms out it is at 300 or below; 100 ms into the way back it
    // lies strictly between the two, and after 200 ms it is at 280 again.
    left->MoveOut(0, 1);
    Advance(200);
    EXPECT_GE(left->GetPos().y, 300);
    left->MoveIn(0, 1);
    Advance(100);
    EXPECT_LT(left->GetPos().y, 300);
    EXPECT_GT(left->GetPos().y, 280);
    Advance(100);
    EXPECT_EQ(280, left->GetPos().y);
    EXPECT_EQ(0, left->GetPos().x);
}

TEST_F(UiTest, LaterFormsAreDrawnOverEarlierOnes) {
    Open(kMain);
    Open(kDialog);
    canvas->Clear(0);
    engine->Render();
    // (5, 50) lies outside the dialog at (20, 80), so the main form shows there, while (30, 95)
    // lies inside it.
    EXPECT_EQ(TOVCanvas::FromRgb24(0x102030), canvas->GetPixel(5, 50));
    EXPECT_EQ(TOVCanvas::FromRgb24(0x203040), canvas->GetPixel(30, 95));
    EXPECT_EQ(TOVCanvas::FromRgb24(0xFFFFFF), canvas->GetPixel(20, 80)); // the dialog's border
}

TEST_F(UiTest, ReleasingTheEngineFreesLaterFormsFirst) {
    Open(kMain);
    Open(kDialog);
    engine->Release();
    // The engine was given up by the Release above, so the fixture's pointer must not be used
    // again.
    engine = nullptr;
    int dialog = log.IndexOf("free 3001");
    int main = log.IndexOf("free 1001");
    ASSERT_GE(dialog, 0);
    ASSERT_GE(main, 0);
    EXPECT_LT(dialog, main);
    EXPECT_EQ(1, log.Count("releasei 1001"));
}

TEST_F(UiTest, TextsComeInTheEngineLanguageWithEnglishBehind) {
    EXPECT_TRUE(engine->GetString(3) == u"Hello, table");
    // The fallback works text by text: language 2 has text 3 but not text 2, which comes in
    // English. An unknown number gives an empty string, and a language such as -7 gives English
    // too.
    engine->SetLanguage(2);
    EXPECT_TRUE(engine->GetString(3) == u"你好");
    EXPECT_TRUE(engine->GetString(2) == u"Cancel"); // language 2 lacks it
    EXPECT_EQ(0, engine->GetString(999).GetLength());
    engine->SetLanguage(-7);
    EXPECT_TRUE(engine->GetString(1) == u"OK");
}

TEST_F(UiTest, ImagesAndFontsByKey) {
    TOVImage* img = engine->GetImage(0x95209b9a);
    ASSERT_NE(nullptr, img);
    EXPECT_EQ(40, img->width);
    EXPECT_EQ(12, img->height);
    EXPECT_EQ(nullptr, engine->GetImage(0x12345678));
    EXPECT_NE(nullptr, engine->GetImage(161));
    ASSERT_NE(nullptr, engine->GetFont(0));
    // The package has one font, and the pointer comparison shows that index and key lead to the
    // same object.
    EXPECT_EQ(engine->GetFont(0), engine->GetFontByKey(0x356a192b));
    EXPECT_EQ(nullptr, engine->GetFont(1));
    EXPECT_EQ(nullptr, engine->GetFontByKey(7));
}

TEST_F(UiTest, PackageFontsComeOnlyFromBelowThePackagesFolder) {
    // The game folder's own font reached by a way out of it and back in must not load either.
    std::string back = "../" + std::filesystem::path(TOV_GAME_DIR).filename().string() + "/Font_8.BFT";
    // back names the same file as the first case, so a refusal can come only from how the path is
    // written. back.substr(3) cuts off the leading "../" so that backslashes can take its place.
    struct {
        std::string file;
        bool loads;
    } cases[] = {{"Font_8.BFT", true},
                 {back, false},
                 {"..\\\\" + back.substr(3), false},
                 {"/" + std::string(TOV_GAME_DIR) + "/Font_8.BFT", false},
                 {"C:Font_8.BFT", false}};
    for (auto& c : cases) {
        // One font and one frame, compiled in memory: only the font path differs from case to
        // case.
        std::string source =
            "package \"F.uwp\"\nfont 0x356a192b \"" + c.file + "\" 0xFFFFFF\nframe 1 0 0 1 1\n";
        UwpCompiler::Result r = UwpCompiler::Compile(source, "inline");
        ASSERT_TRUE(r.ok) << r.error;
        ASSERT_EQ(0, engine->LoadPackageBytes(r.bytes.data(), (int)r.bytes.size(), host.folder)) << c.file;
        // A refused font does not fail the load, which still returns 0 above. It is just absent,
        // by index and by key alike.
        EXPECT_EQ(c.loads, engine->GetFont(0) != nullptr) << c.file;
        EXPECT_EQ(c.loads, engine->GetFontByKey(0x356a192b) != nullptr) << c.file;
        EXPECT_EQ(1, engine->GetFrameCount()) << c.file; // the rest of the package stands
    }
}

TEST_F(UiTest, ColoursConvertToTheScreenFormat) {
    // The screen format has 5 bits of red, 6 of green and 5 of blue, red on top: full red 0xFF0000
    // keeps its upper 5 bits and becomes 0xF800, full green 0x07E0.
    struct {
        unsigned long rgb;
        unsigned long screen;
    } cases[] = {
        {0xFFFFFF, 0xFFFF}, {0x000000, 0}, {0xFF0000, 0xF800}, {0x00FF00, 0x07E0}, {0x0000FF, 0x001F}};
    for (auto& c : cases)
        EXPECT_EQ(c.screen, engine->ConvertColor(c.rgb)) << std::hex << c.rgb;
}

TEST_F(UiTest, LabelsShowTheirNumberedTextOrOneSetAtRunTime) {
    DUVUCForm* f = Open(kMain);
    DUVUCNode* label = Node(f, 1013);
    EXPECT_TRUE(label->GetText() == u"Hello, table");
    label->SetText(TOVString(u"12 users"));
    EXPECT_TRUE(label->GetText() == u"12 users");
    // Going back to a numbered text must drop the one set at run time, or the label would still
    // show "12 users".
    label->SetTextNumber(1);
    EXPECT_TRUE(label->GetText() == u"OK");
}

} // namespace
