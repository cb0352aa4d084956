// The built LobbyUI.UWP holds every frame, node, text and picture the lobby and its forms ask for, with the
// kinds and sizes their drawing relies on.
#include "duvucnode.h"
#include "duvuwsframe.h"
#include "lobbyfixture.h"
#include "tovimage.h"

namespace {

// Short names for the node kinds in the tables below. Any is no real kind: it marks nodes that
// must exist but whose kind is not checked.
enum {
    Plain = DUVUCNode::KindPlain,
    Button = DUVUCNode::KindButton,
    Label = DUVUCNode::KindLabel,
    Panel = DUVUCNode::KindPanel,
    Bar = DUVUCNode::KindScrollBar,
    Edit = DUVUCNode::KindEditBox,
    Menu = DUVUCNode::KindMenuPane,
    Item = DUVUCNode::KindMenuItem,
    Mark = DUVUCNode::KindImage,
    Any = -1
};

// Returns the first node with that id, or null. The search starts at 1, so node 0 is never found
// by its id, whereas the loops in the tests that look for positions start at 0.
const DUVUWSFrame::NodeDef* FindDef(DUVUWSFrame* f, int id) {
    for (int i = 1; i < f->GetNodeCount(); ++i)
        if (f->GetNode(i)->id == id) return f->GetNode(i);
    return nullptr;
}

// Takes over the whole set-up of the form tests, so the package is loaded and the layout read
// before each test, though no form is opened here.
class PackageTest : public FormTest {};

} // namespace

// The index is the frame's place in the package, the number that FormBase::Build is given, so a
// reordered package fails here even if every frame is still present. Nodes that a frame has beyond
// those listed do not fail the test.
TEST_F(PackageTest, EveryFrameHasItsFormTypeAndTheNodesItsFormLooksUp) {
    const struct {
        int index, typeId;
        std::vector<std::pair<int, int>> nodes; // id, kind
    } frames[] = {
        {0,
         1001,
         {{1002, Button},
          {1003, Button},
          {1004, Mark},
          {1005, Mark},
          {1006, Button},
          {1007, Button},
          {1008, Button},
          {1009, Button},
          {1010, Bar},
          {1011, Bar},
          {1012, Bar},
          {1013, Label},
          {1014, Label}}},
        {1, 2029, {{2030, Menu}, {2027, Button}, {2028, Button}, {2037, Button}}},
        {2, 3003, {{3001, Button}, {3002, Button}}},
        {3,
         4001,
         {{4002, Button},
          {4003, Button},
          {4013, Button},
          {4014, Button},
          {4015, Button},
          {4010, Bar},
          {4007, Label},
          {4008, Any},
          {4009, Any},
          {4011, Any},
          {4012, Any}}},
        {4, 5001, {{5002, Button}, {5003, Button}, {5004, Any}, {9001, Any}, {9002, Any}}},
        {5, 7001, {{7002, Button}, {7004, Label}}},
        {6, 8001, {{8004, Button}, {8005, Button}, {8003, Any}}},
        {7, 10001, {{10002, Button}, {10003, Button}, {10004, Any}}},
        {8, 11001, {{11002, Button}, {11003, Button}}},
        {9, 12001, {{12002, Button}, {12004, Label}}},
        {10,
         13001,
         {{13002, Button},
          {13003, Button},
          {13004, Button},
          {13005, Button},
          {13006, Button},
          {13007, Button},
          {13008, Label}}},
        {11, 14001, {{14002, Button}, {14003, Button}, {14004, Edit}}},
        {12,
         6001,
         {{6002, Button},
          {6003, Button},
          {6004, Any},
          {6005, Label},
          {6006, Label},
          {6007, Edit},
          {6008, Label},
          {6009, Label},
          {6010, Label}}},
    };
    // The table covers the indices 0 to 12, so a frame added to the package has to be entered here
    // as well.
    EXPECT_EQ(13, engine->GetFrameCount());
    for (const auto& f : frames) {
        DUVUWSFrame* frame = engine->GetFrame(f.index);
        ASSERT_NE(nullptr, frame) << f.index;
        EXPECT_EQ(f.typeId, frame->GetTypeId()) << f.index;
        for (auto& n : f.nodes) {
            const DUVUWSFrame::NodeDef* d = FindDef(frame, n.first);
            // A missing node ends the test, since its kind is read next. This also lets the checks
            // on the main form below use FindDef without testing for null, as their ids are all in
            // the table.
            ASSERT_NE(nullptr, d) << "frame " << f.index << " node " << n.first;
            if (n.second != Any) {
                EXPECT_EQ(n.second, d->kind) << "node " << n.first;
            }
        }
    }
    // The main form keeps every node's own look out of the keys over the arrows and shows no logo until the
    // form picks one by language.
    DUVUWSFrame* main = engine->GetFrame(0);
    for (int id : {1006, 1007, 1008, 1009}) {
        const DUVUWSFrame::NodeDef* d = FindDef(main, id);
        EXPECT_EQ(DUVUWSFrame::kNoColour, d->bg);
        EXPECT_EQ(DUVUWSFrame::kNoColour, d->border);
        EXPECT_EQ(0, d->textNo);
    }
    EXPECT_TRUE(FindDef(main, 1004)->flags & DUVUWSFrame::FlagHidden);
    EXPECT_TRUE(FindDef(main, 1005)->flags & DUVUWSFrame::FlagHidden);
    EXPECT_TRUE(FindDef(main, 1002)->flags & DUVUWSFrame::FlagSoftLeft);
    EXPECT_TRUE(FindDef(main, 1003)->flags & DUVUWSFrame::FlagSoftRight);
}

TEST_F(PackageTest, ParentsAndChildrenThatTheFormsWalk) {
    // The page anchors sit inside a parent; each seat key holds a mark, a panel and a label, in that order.
    for (auto anchor : {std::make_pair(6, 8003), std::make_pair(7, 10004)}) {
        const DUVUWSFrame::NodeDef* d = FindDef(engine->GetFrame(anchor.first), anchor.second);
        ASSERT_NE(nullptr, d);
        // parent is a position in the frame's node list, not an id. A value above 0 means the
        // anchor hangs below some node other than node 0.
        EXPECT_GT(d->parent, 0) << anchor.second;
    }
    DUVUWSFrame* seats = engine->GetFrame(10);
    for (int id = 13004; id <= 13007; ++id) {
        // The children name their parent by position, so the key's id is first turned into its
        // index.
        int keyIndex = -1;
        for (int i = 0; i < seats->GetNodeCount(); ++i)
            if (seats->GetNode(i)->id == id) keyIndex = i;
        ASSERT_GE(keyIndex, 0);
        std::vector<int> kinds;
        for (int i = 0; i < seats->GetNodeCount(); ++i)
            if (seats->GetNode(i)->parent == keyIndex) kinds.push_back(seats->GetNode(i)->kind);
        // Comparing whole lists checks number and order together: a fourth child or a label before
        // the panel fails just as a missing mark does.
        EXPECT_EQ((std::vector<int>{Mark, Panel, Label}), kinds) << id;
    }
}

TEST_F(PackageTest, TheMenuHoldsEveryItemAndTheFriendsItemOwnsASubMenu) {
    DUVUWSFrame* menu = engine->GetFrame(1);
    // The ids with gaps are intended: 2027, 2028 and 2037 are buttons and 2030 is the menu pane,
    // all checked with the frames above.
    std::vector<int> ids = {2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011, 2012, 2013,
                            2014, 2015, 2016, 2017, 2018, 2019, 2020, 2021, 2022, 2023, 2024, 2025, 2026,
                            2031, 2032, 2033, 2034, 2035, 2036, 2039, 2040, 2041, 2042, 2043};
    for (int id : ids) {
        const DUVUWSFrame::NodeDef* d = FindDef(menu, id);
        ASSERT_NE(nullptr, d) << id;
        EXPECT_EQ(Item, d->kind) << id;
    }
    // The loop above has already asserted that 2034 exists, so this index is a real position by
    // the time it is compared with the parents.
    int friendsItem = -1;
    for (int i = 0; i < menu->GetNodeCount(); ++i)
        if (menu->GetNode(i)->id == 2034) friendsItem = i;
    int subPanes = 0;
    // Each comparison adds 0 or 1, so the sum counts the menu panes directly under the item.
    // Exactly one is expected; children of other kinds do not count.
    for (int i = 0; i < menu->GetNodeCount(); ++i)
        subPanes += menu->GetNode(i)->parent == friendsItem && menu->GetNode(i)->kind == Menu;
    EXPECT_EQ(1, subPanes);
    // The items that no mode shows by itself sit below items that modes do show.
    for (int id : {2015, 2019, 2023, 2040, 2041, 2042}) {
        const DUVUWSFrame::NodeDef* d = FindDef(menu, id);
        // The parent's position leads to its node, and that node's id must differ from 2030, the
        // outer pane. An item moved up to that pane would fail.
        const DUVUWSFrame::NodeDef* pane = menu->GetNode(d->parent);
        EXPECT_NE(2030, pane->id) << id;
    }
}

TEST_F(PackageTest, EveryTextTheLobbyFetchesIsThere) {
    std::vector<int> numbers = {2,  21, 22, 24,  25,  26,  27,  28,  29,  30,  31,  33,
                                34, 35, 36, 38,  39,  40,  43,  44,  45,  48,  49,  50,
                                85, 88, 89, 105, 106, 115, 116, 118, 119, 120, 129, 130};
    // The levels 1 to 10 use the texts 93 to 102.
    for (int level = 1; level <= 10; ++level)
        numbers.push_back(92 + level);
    // Each language is checked for the full list, 36 numbers and ten levels, so a text missing in
    // just one translation is reported.
    for (int language : {1, 2, 3, 4}) {
        engine->SetLanguage(language);
        for (int n : numbers)
            EXPECT_GT(engine->GetString(n).GetLength(), 0) << "text " << n;
    }
    // The texts that start or continue a notice keep the space that separates them from the name.
    engine->SetLanguage(1);
    for (int n : {24, 25, 27, 28, 29})
        EXPECT_EQ(' ', engine->GetString(n).Text()[0]) << n;
}

TEST_F(PackageTest, EveryPictureTheLobbyDrawsIsThereInItsSize) {
    const LobbyLayout* l = lobby->layout;
    // The width of one table cell, from the same division that places the tables: a list 128 wide
    // with two per row has cells of 64. The tables' halo must fill such a cell exactly, so a
    // change to the layout's width or row count also needs a new picture.
    const int cellW = l->tableList.rectX / l->tableList.row;
    const struct {
        std::vector<unsigned int> keys;
        int maxW, maxH; // 0: no limit
        int exactW, exactH;
    } groups[] = {
        // Arrows and their backgrounds: 8 x 8 at the arrow places of Lobby.ini.
        {{0xB06A9DF3, 0x7AFBAEF3, 0x75332605, 0x1A0F4DF5, 0xCB9AAE05, 0xB2788AEF, 0x72A61687, 0x7278F2F2,
          0x08072A75, 0xAC168924, 0x61B59977, 0x2222FE87, 0xDE05B09E, 0xE7D06754},
         8,
         8,
         0,
         0},
        // The popup counts 10 pixels per cell.
        {{0xA7EA7F3D, 0x4DBA28AC, 0xE8C91DB6, 0x194B165B, 0xDEFE2FAA, 0x3FC62558, 0xAA40CAB0, 0x12059A1F,
          0x6F7E5D89},
         0,
         0,
         10,
         10},
        {{0x0FFB08ED}, 0, 0, cellW, l->tableList.lineHeight},
        {{0xA7B4E10D}, 0, 0, l->userList.rectX, l->userList.lineHeight},
        // Seat icons fit beside the table number; status icons fit in the row under the four spaces.
        {{0x0E480BC6, 0xA1BF05FF, 0x8217EEAF, 0xFE8BAEF2, 0xF27E2E56}, 10, 10, 0, 0},
        {{0xFCDF798C, 0xA6FA9D0C, 0x1F281722, 0xF9148AFF, 0x59248C6A, 0x3DE4A8AE, 0xE3C9B665, 0x4BEE5522,
          0x0420B06D, 0x3A8B8455, 0xBD8E846A, 0x081D828A, 0x9EC64433},
         12,
         l->userList.lineHeight,
         0,
         0},
        {{0x3dac5216, 0xc538a622, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170}, 12, 12, 0, 0},
    };
    // A zero in any of the four sizes skips that check. The seat icons, for example, may be at
    // most 10 x 10 but have no exact size, while the halos must match exactly and have no upper
    // limit.
    for (const auto& g : groups)
        for (unsigned int key : g.keys) {
            TOVImage* img = engine->GetImage(key);
            // The size checks read the picture, so a missing one ends the test and prints its key
            // in hexadecimal.
            ASSERT_NE(nullptr, img) << std::hex << key;
            if (g.maxW) {
                EXPECT_LE(img->width, g.maxW) << std::hex << key;
            }
            if (g.maxH) {
                EXPECT_LE(img->height, g.maxH) << std::hex << key;
            }
            if (g.exactW) {
                EXPECT_EQ(g.exactW, img->width) << std::hex << key;
            }
            if (g.exactH) {
                EXPECT_EQ(g.exactH, img->height) << std::hex << key;
            }
        }
    EXPECT_NE(nullptr, engine->GetFontByKey(0x356a192b));
    // The icons differ by what they mean: no two status icons are the same picture.
    const unsigned int status[] = {0xFCDF798C, 0xA6FA9D0C, 0x1F281722, 0xF9148AFF, 0x59248C6A,
                                   0x3DE4A8AE, 0xE3C9B665, 0x4BEE5522, 0x0420B06D, 0x3A8B8455,
                                   0xBD8E846A, 0x081D828A, 0x9EC64433};
    for (unsigned int a : status)
        for (unsigned int b : status) {
            // Takes each pair once and never compares a picture with itself, which leaves 13 * 12
            // / 2 = 78 pairs.
            if (a >= b) continue;
            // All these keys are also in the groups above, where a missing picture would have
            // ended the test, so neither pointer is null here.
            TOVImage* ia = engine->GetImage(a);
            TOVImage* ib = engine->GetImage(b);
            // Pictures of different size already count as different. The pixel loop then does not
            // run, which also keeps it from reading past the end of the smaller one.
            bool same = ia->width == ib->width && ia->height == ib->height;
            for (int i = 0; same && i < ia->width * ia->height; ++i)
                same = ia->GetPixels()[i] == ib->GetPixels()[i];
            EXPECT_FALSE(same) << std::hex << a << " " << b;
        }
}
