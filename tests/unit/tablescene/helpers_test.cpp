// The table's drawing helpers and the main form: panels, the countdown's font, the seats' texts, the chip
// piles, chat bubbles and the chat log, the typed chat line, the after-hand prompt, missing pictures, and
// the main form's pointer once the form is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "card.h"
#include "chippile.h"
#include "imgwriter.h"
#include "packwriter.h"
#include "tablerig.h"
#include "tableuser.h"
#include "tovcanvas.h"
#include "tovimage.h"
#include "tovimgmanager.h"

using namespace tablerig;

namespace {

// The colour of a cleared canvas. Whatever differs from it counts as drawn, so a picture's pixel
// of exactly this colour would go unseen.
const unsigned short kGround = 0x0841;

// Starts a table for each test and looks at its canvas pixel by pixel. The reference c is bound to
// the rig's canvas, so rig must stay declared before it.
struct Drawn : ::testing::Test {
    TableRig rig;
    TOVCanvas& c = rig.engine.canvas;
    void SetUp() override { ASSERT_EQ(0, rig.Start()); }
    void Clear() { c.Clear(kGround); }
    // Both corners belong to the rectangle, so equal corners probe a single pixel. The result is
    // the number of pixels that no longer have the ground colour.
    int Changed(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                n += c.GetPixel(x, y) != kGround;
        return n;
    }
};

TEST_F(Drawn, PanelCoversWholeTilesOnly) {
    TOVImage* centre = rig.table->SmallPic(23);
    ASSERT_NE(nullptr, centre);
    ASSERT_EQ(16, centre->width);
    ASSERT_EQ(16, centre->height);
    Clear();
    rig.table->DrawPanel(38, 100, 164, 95); // 10 x 5 tiles: 160 x 80
    EXPECT_GT(Changed(38 + 80, 100 + 40, 38 + 80, 100 + 40), 0) << "the centre";
    EXPECT_GT(Changed(38 + 80, 100 + 79, 38 + 80, 100 + 79), 0) << "the bottom edge's last row";
    // 164 x 95 leaves 4 columns and 15 rows beyond the whole tiles. These two checks cover that
    // rest, rows 180 to 194 and columns 198 to 201, and want it untouched.
    EXPECT_EQ(0, Changed(38, 100 + 80, 38 + 163, 100 + 94)) << "no partial row of tiles";
    EXPECT_EQ(0, Changed(38 + 160, 100, 38 + 163, 100 + 94)) << "no partial column";
}

TEST_F(Drawn, CountdownFontAndTheValuesThatDrawNothing) {
    AppData& app = rig.app;
    struct Case {
        int value;
        TOVFont* font;
        bool draws;
    };
    // The font changes between 4 and 5: from 4 down it is fonts[2], from 5 up fonts[0]. 13 and 0
    // lie just outside the values that draw, yet each still selects its font, which is why the
    // font is checked even where no pixel changes.
    const Case cases[] = {{13, app.fonts[0], false}, {0, app.fonts[2], false}, {4, app.fonts[2], true},
                          {5, app.fonts[0], true},   {12, app.fonts[0], true}};
    for (const Case& k : cases) {
        Clear();
        rig.table->countdown = k.value;
        rig.table->topBarY = -80;
        rig.table->DrawCountdown();
        EXPECT_EQ(k.font, c.GetFont()) << k.value;
        EXPECT_EQ(k.draws, Changed(0, 0, 239, 30) > 0) << k.value;
    }
}

TEST_F(Drawn, AnActionLabelHidesChipsAndNameAndTheActorsNameBlinks) {
    rig.FullTable();
    TableUser* bob = rig.Seat(2);
    bob->chips = 8888;
    // Seat 2's anchor is (141, 25): the name at (171, 26), the chips at (171, 38), a label at (171, 31).
    Clear();
    rig.table->DrawSeatText(bob, 141, 25);
    const int name = Changed(171, 26, 225, 34), chips = Changed(171, 38, 225, 46);
    EXPECT_GT(name, 0);
    EXPECT_GT(chips, 0);

    // The label begins at row 31, inside the rows of the name (26 to 34), so pixels there could
    // belong to either. Only the chip rows from 38 on can show that something was left out.
    bob->actionLabel = 4; // raise
    bob->actionLabelTicks = 50;
    Clear();
    rig.table->DrawSeatText(bob, 141, 25);
    EXPECT_EQ(0, Changed(171, 38, 225, 46)) << "no chips under a label";
    EXPECT_EQ(rig.app.fonts[0], c.GetFont()) << "white is selected again";
    // With no ticks left the label is over, although actionLabel still holds 4. The name has to be
    // back for the blinking to be seen.
    bob->actionLabelTicks = 0;

    rig.table->actor = bob->key;
    // The name blinks in periods of 450 ms and is hidden for the first 100 of each. 4599 % 450 is
    // 99, still hidden; 4600 % 450 is 100, shown.
    for (int now : {450 * 10 + 99, 450 * 10 + 100}) {
        rig.engine.now = now;
        Clear();
        rig.table->DrawSeatText(bob, 141, 25);
        EXPECT_EQ(now % 450 >= 100, Changed(171, 26, 225, 34) > 0) << now;
    }
}

TEST_F(Drawn, ANameIsCutToWhatFits54Pixels) {
    rig.Seats({{TableRig::kOwn, u"Me", 0, u""}, {TableRig::kAnn, u"Annabelle-Marguerite", 0, u""}});
    rig.Tick();
    TableUser* ann = rig.Seat(1);
    Clear();
    rig.table->DrawSeatText(ann, 25, 25);
    // The name starts at x = 25 + 30 = 55, so 54 pixels end at column 108. The probe begins at 110
    // and runs to the right edge; the next check makes sure the name was cut and not dropped.
    EXPECT_EQ(0, Changed(25 + 30 + 55, 26, 239, 34)) << "nothing of the name beyond 54 px";
    EXPECT_GT(Changed(25 + 30, 26, 25 + 30 + 53, 34), 0);
}

TEST_F(Drawn, PilesOfTwoAreTwoChipsFourPixelsApart) {
    rig.FullTable();
    const TOVImage* pair = rig.table->chipImages->GetImage(3);
    ASSERT_NE(nullptr, pair);
    // All piles of all four seats are emptied first, so every pixel drawn later comes from the one
    // pile set up below.
    for (int d = 0; d < 4; ++d)
        for (ChipPile* p : rig.Seat(d)->chipPiles)
            p->Clear();
    ChipPile* p = rig.Seat(1)->chipPiles[0];
    // With y = 200 the upper chip starts at row 196 and the lower one at 200. For a picture h rows
    // high the last row drawn is 199 + h, so the check for an empty area starts at 196 + h + 4.
    p->x = 100, p->y = 200, p->kind = 2;
    Clear();
    rig.table->DrawChipPiles();
    EXPECT_GT(Changed(100, 196, 100 + pair->width - 1, 196 + pair->height - 1), 0);
    EXPECT_EQ(0, Changed(100, 196 + pair->height + 4, 100 + pair->width - 1, 299)) << "nothing below the pile";
    EXPECT_EQ(0, Changed(0, 0, 99, 299));
    p->kind = 7; // not a chip kind: nothing
    Clear();
    rig.table->DrawChipPiles();
    EXPECT_EQ(0, Changed(0, 0, 239, 299));
}

TEST_F(Drawn, TheActionListSkipsOtherPhases) {
    TOVRect item(10, 130, 76, 156);
    Clear();
    // Phase 2 must leave the canvas untouched, so it need not be cleared again before phase 1 is
    // tried with the same item rectangle.
    rig.table->OnDrawItem(PlayUI::kActionGridId, 2, &item, 0);
    EXPECT_EQ(0, Changed(0, 0, 239, 299));
    rig.table->OnDrawItem(PlayUI::kActionGridId, 1, &item, 0);
    EXPECT_GT(Changed(0, 0, 239, 299), 0);
}

// ---- chat

TEST_F(Drawn, TheChatLogKeepsItsLast21Lines) {
    // One line more than the log holds: adding "22" pushes out "1", so index 0 becomes "2" and
    // index 20 is the newest.
    for (int i = 1; i <= 22; ++i)
        rig.table->AddChatLine(TOVString(i, 1));
    ASSERT_EQ(21, rig.table->GetChatLineCount());
    EXPECT_EQ("2", scenerig::U8(rig.table->GetChatLine(0)));
    EXPECT_EQ("22", scenerig::U8(rig.table->GetChatLine(20)));
    EXPECT_EQ("", scenerig::U8(rig.table->GetChatLine(21))) << "outside the log: an empty line";
    EXPECT_EQ("", scenerig::U8(rig.table->GetChatLine(-1)));
}

TEST_F(Drawn, ATypedLineGoesOutCutTo100UnitsAndAnEmptyOneNotAtAll) {
    // An empty line sends nothing, 100 units go out whole and 101 lose their last one. The first
    // field is 0, the kind of a typed line, and the text is the second field.
    for (int n : {0, 100, 101}) {
        std::u16string text(n, u'x');
        rig.table->SendChat(TOVString(text.c_str()));
        std::vector<Sent> sent = rig.Take(0x100au);
        if (n == 0) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(1u, sent.size()) << n;
        EXPECT_EQ(0, sent[0].Int(0));
        EXPECT_EQ(100u, sent[0].Str(1).size()) << n;
    }
    EXPECT_EQ(0, rig.table->GetChatLineCount()) << "the line comes back from the server";
}

TEST_F(Drawn, LongBubblesShowTwoLinesAPageForTwoSecondsEach) {
    rig.FullTable();
    TableUser* ann = rig.Seat(1);
    rig.engine.canvas.SetFont(rig.app.fonts[0]);
    // Three lines' worth of words, then a text of two lines.
    ann->bubbleText = u"one two three four five six seven eight nine ten eleven";
    ann->bubbleTime = rig.engine.now;
    ASSERT_FALSE(rig.table->BubbleFits(ann->bubbleText));
    // A copy is needed because turning the page shortens bubbleText itself to what is still to be
    // shown.
    const TOVString whole = ann->bubbleText;
    // 1990 ms is just short of the two seconds and 60 more pass them. The second page gets a full
    // two seconds of its own, so the bubble ends only after another 2040 ms, when bubbleTime falls
    // to 0.
    rig.Wait(1990);
    EXPECT_EQ(scenerig::U8(whole), scenerig::U8(ann->bubbleText));
    rig.Wait(60);
    EXPECT_NE(0, ann->bubbleTime) << "the next page";
    EXPECT_LT(ann->bubbleText.GetLength(), whole.GetLength());
    rig.Wait(2040);
    EXPECT_EQ(0, ann->bubbleTime) << "ended two seconds after its last page";

    // A text that fits has just one page, so the same 2040 ms end it at once.
    ann->bubbleText = u"hi";
    ann->bubbleTime = rig.engine.now;
    Clear();
    rig.table->DrawChatBubbles();
    EXPECT_GT(Changed(10, 55, 100, 90), 0) << "seat 1's bubble at (10, 55)";
    rig.Wait(2040);
    EXPECT_EQ(0, ann->bubbleTime);
}

// ---- the main form

TEST_F(Drawn, ThePromptShowsWhileShownOrAnswered) {
    ASSERT_NE(nullptr, rig.table->promptImage);
    // The point lies one column inside the prompt's left edge and halfway down, so it follows the
    // height of the picture in the pack.
    const int x = 2 + 1, y = 277 + rig.table->promptImage->height / 2;
    struct Case {
        int shown, answered;
    };
    std::vector<unsigned short> at;
    // The three states are neither, shown and answered. The first pixel must differ from the
    // second, and the third must equal the second, so either flag alone is enough to draw the
    // prompt.
    for (const Case& k : {Case{0, 0}, Case{1, 0}, Case{0, 1}}) {
        rig.table->promptShown = k.shown;
        rig.table->promptAnswered = k.answered;
        rig.Render();
        at.push_back(c.GetPixel(x, y));
    }
    EXPECT_NE(at[0], at[1]);
    EXPECT_EQ(at[1], at[2]);
}

TEST_F(Drawn, TheMainFormIsForgottenWhenItGoesAndOtherFormsStillClose) {
    // The menu is opened first so that another form is still there when the main form goes. After
    // the pointer check there are no further expectations: the test passes when the later calls
    // run through without touching freed memory.
    rig.table->OpenMenu();
    ASSERT_NE(nullptr, rig.OpenForm(PlayUI::kMenuType));
    rig.table->CloseMainForm();
    EXPECT_EQ(nullptr, rig.table->mainForm);
    rig.Wait(400); // the main form is out and freed by now
    rig.table->SlideInSoftKeys(); // what a closing form does: nothing reaches the freed form
    rig.table->SlideOutSoftKeys();
    rig.Key(3);
    rig.Wait(400);
    rig.Render();
}

// ---- missing pictures

std::vector<unsigned char> Solid(int w, int h) {
    // A one-colour picture, encoded for a pack. 0xF800 is full red in 5-6-5 and so differs from
    // the ground colour.
    Image565 img;
    img.width = w;
    img.height = h;
    img.pixels.assign((size_t)(w * h), 0xF800);
    std::vector<unsigned char> out;
    std::string error;
    EncodeImage(img, &out, &error);
    return out;
}

TEST(TableMissingPictures, APackWithoutItsPiecesDrawsWhatItHas) {
    TableRig rig;
    // A small-pictures pack with only the top bars, and a card pack without any item.
    std::vector<std::vector<unsigned char>> items(17);
    // An item's index is its place in the pack, so the items before 15 stay in the list as empty
    // ones to keep the bars at 15 and 16.
    items[15] = Solid(100, 20);
    items[16] = Solid(100, 20);
    std::vector<unsigned char> pack;
    std::string error;
    ASSERT_TRUE(EncodePack(items, &pack, &error)) << error;
    // The files have to be changed before Start, which loads them.
    rig.WriteFile("SmallPic.RPK", pack);
    ASSERT_TRUE(EncodePack({{}}, &pack, &error)) << error;
    rig.WriteFile("Cards_All.RPK", pack);
    rig.RemoveFile("Chip.RPK");
    ASSERT_EQ(0, rig.Start());
    rig.FourInAHand();
    rig.OfferActions(6);
    rig.table->promptShown = 1;
    TableUser* ann = rig.Seat(1);
    ann->bubbleText = u"a bubble without its pictures";
    ann->bubbleTime = rig.engine.now;
    TOVCanvas& c = rig.engine.canvas;
    c.Clear(kGround);
    // The panel is drawn alone on a cleared canvas, since Render would cover it with the rest of
    // the table. ASSERT ends the test at the first changed pixel instead of reporting up to 72000
    // of them.
    rig.table->DrawPanel(38, 100, 164, 95);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 240; ++x)
            ASSERT_EQ(kGround, c.GetPixel(x, y)) << "no panel without its centre piece";
    // Nothing is compared here: drawing the bubble, prompt, actions and chips without their
    // pictures only has to come through.
    rig.Render();
    rig.Tick(3);
}

} // namespace
