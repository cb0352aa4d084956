// Drives a grid with random operations and input, checking after each that the selection is -1 or an item,
// that the top index stays an item, that a walk ends on its start or on a selectable item, and that it is
// shown.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "blockfont.h"
#include "fuzzcheck.h"
#include "tovcanvas.h"
#include "tovgrid.h"

using fuzz::Check;

namespace {

// Past the end it yields 0, so callers need no length checks and a short input still builds a
// grid.
struct Bytes {
    const uint8_t* p;
    size_t n;
    int Next() {
        if (!n) return 0;
        --n;
        return *p++;
    }
};

// Tallies notifications by the low bit of their code. The walk check reads only the even slot,
// posts[0].
class Counter : public TOVCtrlObserver {
public:
    int HandleCtrlMsg(TOVControl*, unsigned long, unsigned long code) override {
        ++posts[code & 1];
        return 0;
    }
    int posts[2] = {0, 0};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes in{data, size};
    TOVCanvas canvas(64, 64);
    // Zero is included on purpose in the cell and grid sizes: cells reach 6 x 12 and the grid 69 x
    // 69, which is larger than the canvas.
    const int cellW = in.Next() % 7, cellH = in.Next() % 13;
    BlockFont* font = BlockFont::Create(cellW, cellH, 0xFFFF);
    const int w = in.Next() % 70, h = in.Next() % 70;
    // Columns and lines run from -1 to 4 and perRow from -2 to 4, so zero and negative counts
    // reach Create too.
    const int cols = in.Next() % 6 - 1, lines = in.Next() % 6 - 1, perRow = in.Next() % 7 - 2;
    const int loops[] = {0x00, 0x01, 0x02, 0x10, 0x11, 0x12, 0x03, 0x20};
    TOVGrid* g = TOVGrid::Create(nullptr, &canvas, 9, TOVPoint(in.Next() % 20, in.Next() % 20),
                                 TOVPoint(w, h), font, font, font, cols, lines, perRow, loops[in.Next() % 8]);
    Counter heard;
    g->AddObserver(&heard);
    g->SetFocused(1);

    // Each round takes three bytes whether or not the operation uses them; a lone last byte runs
    // its operation with a and b at 0.
    while (in.n) {
        const int op = in.Next() % 21;
        const int a = in.Next(), b = in.Next();
        const int count = g->GetItemCount();
        const int before = g->GetItemIndex(), topBefore = g->GetTopIndex();
        // State is taken before the switch, since the checks below compare against what held when
        // the operation began.
        const int active = g->IsFocused() && g->IsEnabled() && g->IsShown();
        const int posts0 = heard.posts[0];
        int walked = 0;
        switch (op) {
        case 0:
            g->Add(u"item", nullptr, nullptr, nullptr, nullptr);
            break;
        case 1:
            // The index runs from -1 to 10, so it falls before the first item and often past the
            // last.
            g->InsertItem(a % 12 - 1, u"ins", nullptr, nullptr, nullptr, nullptr);
            break;
        case 2:
            g->Remove(a % 12 - 1);
            break;
        case 3:
            // Clears for only 16 of the 256 values of a, so that lists get a chance to grow.
            if (a < 16) g->Clear();
            break;
        case 4:
            g->DimItem(a % 12 - 1, b & 1);
            break;
        case 5:
            g->SetItemIndex(a % 12 - 1);
            break;
        case 6:
            g->SetTopIndex(a % 12 - 1);
            break;
        case 7:
            g->ShowItem(a % 12 - 1);
            break;
        case 8:
            g->HandleMsg(0x80000002, a % 10);
            // Only keys 4 to 7 count as walks; the others are still sent but meet just the general
            // checks.
            walked = a % 10 >= 4 && a % 10 <= 7;
            break;
        case 9:
            g->HandleMsg(0x80000004, (unsigned long)(b << 16 | a));
            break;
        case 10:
            g->HandleMsg(0x80000007, (unsigned long)(b << 16 | a));
            break;
        case 11: {
            // The low byte decides the walk, whatever lies above it: a = 0x88 with b = 5 gives
            // 0x588, which counts as one.
            const unsigned long wheel = (a & 1) ? 0x88 : (a & 2) ? 0x78 : (unsigned long)(b << 8 | a);
            g->HandleMsg(0x80000022, wheel);
            walked = (wheel & 0xFF) == 0x88 || (wheel & 0xFF) == 0x78;
            break;
        }
        case 12:
            g->SetSelectDimmed(a & 1);
            break;
        case 13:
            g->SetLoopType(loops[a % 8]);
            break;
        case 14:
            g->SetCustomLineHeight(a % 40 - 5);
            break;
        case 15:
            g->SetCustomColumnWidth(a % 40 - 5);
            break;
        case 16:
            g->SetFocused(a & 1);
            g->SetEnabled(a & 2);
            g->SetShown(a & 4);
            if (a & 8) g->SetSpeedEnable();
            break;
        case 17:
            g->Paint();
            break;
        case 18: {
            TOVPoint p, s;
            g->GetItemRect(a % 12 - 1, &p, &s);
            break;
        }
        case 19:
            g->SetAlignType(a);
            break;
        case 20:
            g->SetSize(TOVPoint(a % 70, b % 70));
            break;
        }

        const int n = g->GetItemCount(), sel = g->GetItemIndex(), top = g->GetTopIndex();
        Check(sel == -1 || (sel >= 0 && sel < n));
        Check(top >= 0);
        // The grid only moves the top onto an item (a Remove may leave an old top behind).
        if (top != topBefore) Check(top == 0 || top < n);
        if (walked && active) {
            // A walk on an active grid posts exactly one even code, even when the selection stays
            // where it was.
            Check(heard.posts[0] == posts0 + 1);
            // Without a valid item to start from, as in an empty grid, a walk may not pick a new
            // one.
            if (before < 0 || before >= count) {
                Check(sel == -1 || sel == before);
            } else {
                // Staying on a dimmed start is allowed; moving onto a dimmed item needs
                // CanSelectDimmed.
                Check(sel == before || !g->IsDimed(sel) || g->CanSelectDimmed());
                // With no lines or columns nothing can be visible, so the check applies only when
                // both are positive.
                if (g->GetLineNum() > 0 && g->GetColumnNum() > 0) Check(g->IsItemVisible(sel));
            }
        }
    }
    // The grid goes first, while its font, canvas and observer still exist.
    g->Release();
    font->Release();
    return 0;
}
