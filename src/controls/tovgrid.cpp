/*
 * Lays out, paints and steers a scrolling grid of items with text and images. ResetParams turns
 * the control's size, the normal font and any custom sizes into line height, column width and
 * counts, and corrects the selection after items change. Painting, hit testing and scrolling all
 * derive an item's place from topIndex, PerRow and those sizes. Keys and the wheel go from
 * HandleMsg through Step and Walk to ShowItem, pointer presses through HitTest, and the outcome is
 * posted to observers under the grid's id. Each item owns its text copy and holds references on
 * its images.
 */
#include "tovgrid.h"

#include <new>

#include "controlparts.h"
#include "scenebase.h"
#include "tovblendtable8.h"
#include "tovcanvas.h"
#include "tovfont.h"
#include "tovimage.h"

namespace {

// A walk goes the way of its arrow key.
enum { WalkUp = KeyUp, WalkDown = KeyDown, WalkLeft = KeyLeft, WalkRight = KeyRight };
enum { MsgSelectionChanged = 0, MsgItemChosen = 1 };

// Sizes that other modules can set to 0 are used as at least 1 wherever they divide.
int AtLeast1(int v) {
    return v > 0 ? v : 1;
}

} // namespace

TOVGrid::TOVGrid(TOVControl* parentCtrl, TOVCanvas* canvasPtr, int ctrlId, const TOVPoint& position,
                 const TOVPoint& extent, TOVFont* font0, TOVFont* font1, TOVFont* font2, int cols, int lines,
                 int perRow, int loop)
    : useColours(0), topIndex(0), itemIndex(-1), customLineHeight(0), customColumnWidth(0), columnWidth(0),
      lineHeight(0), lineNum(lines), textIndent(0), colNum(cols), customColNum(perRow), loopType(loop),
      isCustomColumnNum(perRow != 0), alignType(1), selectDimmed(0), clip(1), speedEnable(0),
      drawObserver(nullptr) {
    fxTable[0] = fxTable[1] = nullptr;
    font[0] = font[1] = font[2] = nullptr;
    colour[0] = colour[1] = colour[2] = 0;
    parent = parentCtrl;
    canvas = canvasPtr;
    id = ctrlId;
    pos = position;
    size = extent;
    shown = 1;
    enabled = 1;
    SetFont(TOVGRIDFONT_NORMAL, font0);
    SetFont(TOVGRIDFONT_SELECTED, font1);
    SetFont(TOVGRIDFONT_DIMMED, font2);
    // Comes after the fonts, because ResetParams returns at once without a normal font.
    ResetParams();
}

TOVGrid* TOVGrid::Create(TOVControl* parent, TOVCanvas* canvas, int id, const TOVPoint& pos,
                         const TOVPoint& size, TOVFont* font0, TOVFont* font1, TOVFont* font2, int colNum,
                         int lineNum, int customColNum, int loopType) {
    return new (std::nothrow)
        TOVGrid(parent, canvas, id, pos, size, font0, font1, font2, colNum, lineNum, customColNum, loopType);
}

TOVGrid::~TOVGrid() {}

void TOVGrid::Free() {
    Clear();
    controlparts::ClearSlots(font, 3);
    controlparts::ClearSlots(fxTable, 2);
    TOVControl::Free();
}

void TOVGrid::Releasei() {
    delete this;
}

// ---- items

int TOVGrid::GetItemCount() {
    return items.GetSize();
}

int TOVGrid::FillItem(GridItem* item, TOVString* text, TOVImage* normal, TOVImage* selected, TOVImage* dimmed,
                      void* data) {
    // The item owns the text from here on. A null text fails before any image is held, so the
    // caller can take the item out without DropItem.
    item->text = text;
    if (!item->text) return -1;
    item->data = data;
    Hold(normal);
    Hold(selected);
    Hold(dimmed);
    item->normalImage = normal;
    item->selectedImage = selected;
    item->dimmedImage = dimmed;
    return 0;
}

void TOVGrid::DropItem(GridItem* item) {
    controlparts::DropText(&item->text);
    Drop(item->normalImage);
    Drop(item->selectedImage);
    Drop(item->dimmedImage);
    item->normalImage = item->selectedImage = item->dimmedImage = nullptr;
}

int TOVGrid::Add(const TOVString& text, TOVImage* normal, TOVImage* selected, TOVImage* dimmed, void* data) {
    return AddJoined(nullptr, text, normal, selected, dimmed, data);
}

int TOVGrid::AddJoined(const TOVString::Unit* prefix, const TOVString& text, TOVImage* normal,
                       TOVImage* selected, TOVImage* dimmed, void* data) {
    const int i = items.Add(1);
    // The copy is made only once there is an item to own it; otherwise nothing would release it.
    const int filled =
        i < 0 ? -1
              : FillItem(items.GetAt(i), controlparts::OwnCopy(prefix, text), normal, selected, dimmed, data);
    if (controlparts::KeepIfFilled(items, i, filled) < 0) return -1;
    ResetParams();
    return i;
}

int TOVGrid::InsertItem(int i, const TOVString& text, TOVImage* normal, TOVImage* selected, TOVImage* dimmed,
                        void* data) {
    // i must name an existing item, so an insertion at the end, or into an empty grid, is refused;
    // Add serves for those.
    if (!InRange(i) || items.InsertAt(i, 1) < 0) return -1;
    const int filled =
        FillItem(items.GetAt(i), controlparts::OwnCopy(nullptr, text), normal, selected, dimmed, data);
    if (controlparts::KeepIfFilled(items, i, filled) < 0) return -1;
    ResetParams();
    return i;
}

int TOVGrid::Remove(int i) {
    if (!InRange(i)) return -1;
    DropItem(items.GetAt(i));
    items.Remove(i, 1);
    // The selection is an index: removing an item at or before it makes it name the next item, and
    // ResetParams pulls it back when it has passed the end.
    ResetParams();
    return 0;
}

void TOVGrid::Clear() {
    for (int i = 0; i < items.GetSize(); ++i)
        DropItem(items.GetAt(i));
    items.RemoveAll(0);
    itemIndex = -1;
    topIndex = 0;
}

int TOVGrid::SetItem(int i, const TOVString& text) {
    return InRange(i) ? controlparts::ReplaceText(&items.GetAt(i)->text, text) : -1;
}

int TOVGrid::SetItemText(int i, const TOVString& text) {
    return SetItem(i, text);
}

int TOVGrid::GetItem(int i, TOVString& out) {
    return controlparts::CopyText(InRange(i), InRange(i) ? items.GetAt(i)->text : nullptr, out);
}

int TOVGrid::GetItemText(int i, TOVString& out) {
    return GetItem(i, out);
}

int TOVGrid::SetItemImage(int i, TOVImage* normal, TOVImage* selected, TOVImage* dimmed) {
    if (!InRange(i)) return -1;
    GridItem* item = items.GetAt(i);
    // Take the new references first: the same image may be given again.
    Hold(normal);
    Hold(selected);
    Hold(dimmed);
    Drop(item->normalImage);
    Drop(item->selectedImage);
    Drop(item->dimmedImage);
    item->normalImage = normal;
    item->selectedImage = selected;
    item->dimmedImage = dimmed;
    return 0;
}

TOVImage* TOVGrid::GetItemImage(int i) {
    if (!InRange(i)) return nullptr;
    const GridItem* item = items.GetAt(i);
    // Dimmed goes before selected here, while FontFor puts selected first: in an enabled grid a
    // dimmed selected item gets the dimmed image but the selected font.
    if (item->dimmed) return item->dimmedImage;
    if (i == itemIndex) return item->selectedImage;
    return item->normalImage;
}

int TOVGrid::SetItemData(int i, void* data) {
    if (!InRange(i)) return -1;
    items.GetAt(i)->data = data;
    return 0;
}

void* TOVGrid::GetItemData(int i) {
    return InRange(i) ? items.GetAt(i)->data : nullptr;
}

int TOVGrid::DimItem(int i, int dim) {
    if (!InRange(i)) return -1;
    items.GetAt(i)->dimmed = dim != 0;
    return 0;
}

int TOVGrid::IsDimed(int i) {
    // An unknown index gives -1, which also reads as true, so compare with 1.
    return InRange(i) ? (items.GetAt(i)->dimmed != 0) : -1;
}

int TOVGrid::SetItemIndex(int i) {
    itemIndex = InRange(i) ? i : -1;
    return 0;
}

int TOVGrid::GetItemIndex() {
    return itemIndex;
}

int TOVGrid::GetTopIndex() {
    return topIndex;
}

int TOVGrid::SetTopIndex(int i) {
    if (!InRange(i)) return -1;
    topIndex = i;
    return i;
}

// ---- layout and scrolling

int TOVGrid::PerRow() const {
    return AtLeast1(customColNum);
}

void TOVGrid::ResetParams() {
    if (!font[0]) return;
    GlyphInfo cell;
    cell.image = nullptr;
    font[0]->GetCharInfo(-1, &cell);
    const int cw = cell.size.x, ch = cell.size.y;
    const int W = size.x, H = size.y;

    const int countedCols = colNum > 0, countedLines = lineNum > 0;
    if (countedLines) {
        // Cases C and D: the height follows from the number of lines.
        if (!customLineHeight) {
            // A height of 100 with 4 lines gives 25; with a custom height of 30 the count is
            // replaced by 100 / 30 = 3 instead.
            lineHeight = H / lineNum;
        } else {
            lineNum = H / AtLeast1(lineHeight);
            if (lineNum < 1) lineNum = 1;
        }
    } else {
        // Cases A and B: the height follows from the font.
        if (!customLineHeight)
            lineHeight = ch;
        else if (H < lineHeight)
            lineHeight = H;
        lineNum = H / AtLeast1(lineHeight);
    }
    if (countedCols) {
        // Cases B and D.
        if (!customColumnWidth) {
            columnWidth = W / colNum;
        } else {
            colNum = W / AtLeast1(columnWidth);
            if (colNum < 1) colNum = 1;
        }
    } else if (!countedLines) {
        // Case A.
        if (!customColumnWidth) {
            colNum = 1;
            columnWidth = W;
        }
    } else {
        // Case C.
        if (!customColumnWidth) columnWidth = cw;
        colNum = W / AtLeast1(columnWidth);
    }

    // Unless the caller fixed the row length, a row holds just the columns shown. A fixed length
    // of 10 with 4 columns shown makes the window slide sideways over longer rows.
    if (!isCustomColumnNum) customColNum = colNum;

    const int count = items.GetSize();
    // With items, an unset selection becomes 0; in an empty grid the second test takes it back to
    // -1.
    if (itemIndex < 0) itemIndex = 0;
    if (itemIndex > count - 1) itemIndex = count - 1;
}

long long TOVGrid::WindowEnd() const {
    const int n = PerRow();
    // The index just past the last row of the window: 4 items per row, topIndex 9 and 3 lines give
    // (2 + 3) * 4 = 20. The arithmetic is done in 64 bits so that it cannot overflow an int.
    return ((long long)(topIndex / n) + (lineNum > 0 ? lineNum : 0)) * n;
}

int TOVGrid::ShowItem(int i) {
    if (!InRange(i)) return -1;
    const int n = PerRow();
    // A window of no rows or columns is treated as one, so that top never passes the item.
    const int cols = AtLeast1(colNum), lines = AtLeast1(lineNum);
    // Moves top along its row or by whole rows, just far enough. With 10 per row, 4 columns, 3
    // lines and top 0, item 57 first moves top to 4, so that columns 4 to 7 show, and then by
    // three rows to 34, so that rows 3 to 5 show.
    int top = topIndex;
    if (i / n < top / n) top -= (top / n - i / n) * n;
    if (top % n + cols - 1 < i % n) top += i % n - (top % n + cols - 1);
    if ((top + (lines - 1) * n) / n < i / n) top += (i / n - (top + (lines - 1) * n) / n) * n;
    if (i % n < top % n) top -= top % n - i % n;
    topIndex = top;
    return 0;
}

int TOVGrid::IsItemVisible(int i) {
    if (!InRange(i) || lineNum <= 0 || colNum <= 0) return 0;
    const int n = PerRow(), top = topIndex;
    const int row = i / n, col = i % n;
    // Rows and columns are tested apart, since topIndex may lie inside a row. With 10 per row, top
    // 34 and 4 columns, item 48 is hidden: its column 8 is past 7.
    return top / n <= row && row <= (top + (lineNum - 1) * n) / n && top % n <= col &&
           col <= top % n + colNum - 1;
}

int TOVGrid::CanScorllUp() {
    return topIndex >= PerRow();
}

int TOVGrid::CanScorllDown() {
    const int n = PerRow();
    // Compares the first index below the window with the count: 4 per row, top 5 and 3 lines give
    // 4 + 12 = 16, so a 17th item is needed to scroll.
    return (topIndex - topIndex % n) + n * lineNum < items.GetSize();
}

int TOVGrid::CanScorllLeft() {
    return topIndex % PerRow() > 0;
}

int TOVGrid::CanScorllRight() {
    const int n = PerRow();
    return (topIndex + colNum - 1) % n < n - 1;
}

TOVPoint TOVGrid::GetViewPos(int i) {
    const int n = PerRow();
    return TOVPoint((i % n - topIndex % n) * columnWidth, (i / n - topIndex / n) * lineHeight);
}

TOVRect TOVGrid::GetViewRect(int i) {
    TOVPoint p = GetViewPos(i);
    return TOVRect(p.x, p.y, p.x + columnWidth - 1, p.y + lineHeight - 1);
}

int TOVGrid::SetCustomLineHeight(int h) {
    controlparts::SetCustomSize(&customLineHeight, &lineHeight, h);
    ResetParams();
    return 0;
}

int TOVGrid::IsCustomLineHeight() {
    return customLineHeight;
}
int TOVGrid::GetLineHeight() {
    return lineHeight;
}

int TOVGrid::SetCustomColumnWidth(int w) {
    controlparts::SetCustomSize(&customColumnWidth, &columnWidth, w);
    ResetParams();
    return 0;
}

int TOVGrid::IsCustomLineWidth() {
    return customColumnWidth;
}
int TOVGrid::GetColumnWidth() {
    return columnWidth;
}
int TOVGrid::IsCustomColumnNum() {
    return isCustomColumnNum ? 1 : 0;
}
int TOVGrid::GetCustomColumnNum() {
    return customColNum;
}
int TOVGrid::GetLineNum() {
    return lineNum;
}
int TOVGrid::GetColumnNum() {
    return colNum;
}

// ---- settings

int TOVGrid::SetFont(TOVGRIDFONT which, TOVFont* f) {
    return controlparts::SetSlot(font, 3, (int)which, f);
}

TOVFont* TOVGrid::GetFont(TOVGRIDFONT which) {
    return controlparts::GetSlot(font, 3, (int)which);
}

int TOVGrid::SetFxTable(int which, TOVBlendTable8* table) {
    return controlparts::SetSlot(fxTable, 2, which, table);
}

TOVBlendTable8* TOVGrid::GetFxTable(int which) {
    return controlparts::GetSlot(fxTable, 2, which);
}

int TOVGrid::SetAlignType(int type) {
    alignType = type;
    return type;
}
int TOVGrid::GetAlignType() {
    return alignType;
}

int TOVGrid::SetTextIndent(int indent) {
    textIndent = indent;
    return 0;
}
int TOVGrid::GetTextIndent() {
    return textIndent;
}

int TOVGrid::SetColor(unsigned long normal, unsigned long selected, unsigned long dimmed) {
    colour[0] = normal;
    colour[1] = selected;
    colour[2] = dimmed;
    useColours = 1;
    return 0;
}

int TOVGrid::SetDrawObserver(TOVGridDrawObserver* observer) {
    // Kept without a reference, so the observer must stay alive while the grid uses it or be
    // cleared. NULL clears it, although the result is then -1.
    drawObserver = observer;
    return observer ? 0 : -1;
}

int TOVGrid::SetLoopType(int type) {
    loopType = type;
    return type;
}
int TOVGrid::GetLoopType() {
    return loopType;
}

int TOVGrid::SetSelectDimmed(int on) {
    selectDimmed = on;
    return on;
}
int TOVGrid::CanSelectDimmed() {
    return selectDimmed;
}

void TOVGrid::SetSpeedEnable() {
    speedEnable = 1;
}

int TOVGrid::Update(int) {
    return 0;
}

int TOVGrid::HandleCtrlMsg(TOVControl*, unsigned long, unsigned long) {
    return 0;
}

// ---- painting

int TOVGrid::FontFor(int i, int forPaint) const {
    // Painting shows every item of a disabled grid in the dimmed font; GetItemRect passes 0 and
    // measures by the item's own state.
    if (forPaint && !enabled) return 2;
    if (i == itemIndex) return 1;
    if (items.GetAt(i)->dimmed) return 2;
    return 0;
}

TOVPoint TOVGrid::ContentSize(int i, TOVFont* f) {
    // A canvas measures with the font it has set, so callers set the item's font on it first.
    return controlparts::ContentSize(canvas, f, *items.GetAt(i)->text, GetItemImage(i));
}

TOVPoint TOVGrid::AlignOffset(const TOVPoint& content) const {
    return controlparts::AlignOffset(alignType, columnWidth, lineHeight, content);
}

void TOVGrid::Paint() {
    unsigned long own[3];
    // All colours are read before the first change, since one font may fill several slots and a
    // later read could pick up an item's colour.
    for (int k = 0; k < 3; ++k)
        own[k] = font[k] ? font[k]->GetColor() : 0;
    if (!shown || !canvas) return;

    const TOVPoint origin = ClientToCanvas(TOVPoint(0, 0));
    const TOVRect savedClip = canvas->GetClipRect();
    TOVFont* savedFont = canvas->GetFont();
    Hold(savedFont);
    const unsigned long savedColour = savedFont ? savedFont->GetColor() : 0;
    if (clip) canvas->SetClipRect(TOVRect(origin.x, origin.y, origin.x + size.x - 1, origin.y + size.y - 1));

    // Only the rows from the top one down can be visible: items before topIndex never are. The count and the
    // last visible row are read on every pass, as a draw observer may change the list or scroll it.
    for (int i = topIndex; i < items.GetSize() && i < WindowEnd(); ++i) {
        if (!IsItemVisible(i) || !items.GetAt(i)->text) continue;
        const int k = FontFor(i, 1);
        TOVFont* f = font[k];
        // Set anew for each item, as slots sharing a font would otherwise keep the previous item's
        // colour.
        if (useColours && f) f->SetColor(colour[k]);
        canvas->SetFont(f);

        TOVRect cell = GetViewRect(i);
        cell.left += origin.x;
        cell.right += origin.x;
        cell.top += origin.y;
        cell.bottom += origin.y;
        if (drawObserver) {
            drawObserver->OnDrawItem(id, 1, &cell, i);
            // The observer may have removed items, so i is checked again before its text and
            // images are used.
            if (!InRange(i) || !items.GetAt(i)->text) continue;
        }

        const TOVPoint d = AlignOffset(ContentSize(i, f));
        const int x = cell.left + d.x, y = cell.top + d.y;
        if (TOVImage* img = GetItemImage(i)) {
            if (items.GetAt(i)->dimmed) {
                // A dimmed image is drawn only through its blend table; without one it is left
                // out, while the text still appears.
                if (fxTable[1]) img->Draw(canvas, x, y, 1, fxTable[1]);
            } else if (i == itemIndex) {
                img->Draw(canvas, x, y, 0, nullptr);
            } else if (fxTable[0]) {
                img->Draw(canvas, x, y, 1, fxTable[0]);
            } else {
                img->Draw(canvas, x, y, 0, nullptr);
            }
        }
        // The indent counts from the image's left edge, not its right: a 16 pixel image with
        // indent 20 leaves a gap of 4.
        canvas->DrawText(*items.GetAt(i)->text, x + textIndent, y);
        if (drawObserver) drawObserver->OnDrawItem(id, 2, &cell, i);
    }

    for (int k = 0; k < 3; ++k)
        if (font[k]) font[k]->SetColor(own[k]);
    if (savedFont) savedFont->SetColor(savedColour);
    canvas->SetFont(savedFont);
    Drop(savedFont);
    canvas->SetClipRect(savedClip);
}

int TOVGrid::GetItemRect(int i, TOVPoint* pos, TOVPoint* size) {
    if (!IsItemVisible(i) || !items.GetAt(i)->text) {
        if (pos) *pos = TOVPoint(0, 0);
        if (size) *size = TOVPoint(0, 0);
        return -1;
    }
    TOVFont* f = font[FontFor(i, 0)];
    if (canvas) canvas->SetFont(f);
    const TOVPoint content = ContentSize(i, f);
    const TOVPoint d = AlignOffset(content);
    TOVRect cell = GetViewRect(i);
    if (drawObserver) drawObserver->OnDrawItem(id, 3, &cell, i);
    if (pos) *pos = TOVPoint(cell.left + d.x, cell.top + d.y);
    if (size) *size = content;
    return 0;
}

// ---- input

int TOVGrid::Selectable(int i) const {
    return !items.GetAt(i)->dimmed || selectDimmed;
}

// One step of a walk from cur; every result is an index inside the list.
int TOVGrid::WalkStep(int direction, int cur, int lastGood) {
    const int n = PerRow(), count = items.GetSize();
    const int h = loopType & 0x0F, v = loopType & 0xF0;
    switch (direction) {
    case WalkUp:
        cur -= n;
        if (cur < 0) {
            if (v == 0x10) {
                // Wraps to the last row. With 11 items, 4 per row, going up from 1 gives -3, and
                // -3 + 14 - 2 = 9, the same column. Up from 3 finds no column 3 in the last row:
                // it lands on 10 when dimmed items may be selected, else on 7, one row higher.
                const int col = (cur + n) % n, lastCol = (count - 1) % n;
                if (col > lastCol)
                    cur = selectDimmed ? count - 1 : cur + count - count % n;
                else
                    cur = cur + (count + n - 1) - (count + n - 1) % n;
            } else {
                cur = Selectable(cur + n) ? cur + n : lastGood;
            }
        }
        break;
    case WalkDown:
        cur += n;
        if (cur > count - 1) {
            // With the same 11 items, down from 7 reaches 11 in column 3, which the short last row
            // lacks, so the last item 10 is taken whatever the loop type. Down from 9 reaches 13:
            // wrapping gives 1, otherwise the walk stays on 9 or falls back to lastGood.
            if (cur % n > (count - 1) % n)
                cur = count - 1;
            else if (v == 0x10)
                cur = cur % n;
            else
                cur = Selectable(cur - n) ? cur - n : lastGood;
        }
        break;
    case WalkLeft:
        cur -= 1;
        if (h == 2) {
            // Stays in the row: left from 4 gives 3 and then 7. In the short last row, left from 8
            // gives 11, cut to 10.
            if ((cur + 1) % n == 0) cur += n;
            if (cur > count - 1) cur = count - 1;
        } else if (h == 1) {
            if (cur == -1) cur = count - 1;
        } else if ((cur + 1) % n == 0) {
            cur = Selectable(cur + 1) ? cur + 1 : lastGood;
        }
        break;
    case WalkRight:
        cur += 1;
        if (h == 2) {
            // The same in the other direction: right from 7 gives 8 and goes back to 4, and from
            // 10 gives 11 and goes back to 8.
            if (cur % n == 0)
                cur -= n;
            else if (cur > count - 1)
                cur = count - count % n;
        } else if (h == 1) {
            if (cur > count - 1) cur = 0;
        } else if (cur % n == 0 || cur > count - 1) {
            // Without a loop, right ends at the last item of the row or the list. If that one
            // cannot be selected, the walk returns to the last item it passed that was not dimmed.
            cur = Selectable(cur - 1) ? cur - 1 : lastGood;
        }
        break;
    }
    return cur;
}

int TOVGrid::Walk(int direction) {
    const int start = itemIndex, count = items.GetSize();
    int cur = start, lastGood = start;
    // A walk that ends at all ends within count steps; one that would cycle among unselectable items stays.
    for (int steps = 0; steps < count; ++steps) {
        if (!items.GetAt(cur)->dimmed) lastGood = cur;
        cur = WalkStep(direction, cur, lastGood);
        // Unselectable items are stepped over. With 4 items in one column, no loop and the last
        // one dimmed, down from 2 reaches 3, then falls back to lastGood, which is 2 again, and
        // ends.
        if (cur == start || Selectable(cur)) return cur;
    }
    return start;
}

void TOVGrid::Step(int direction) {
    // Without a selection there is nowhere to walk from; observers still hear of the key.
    if (InRange(itemIndex)) {
        SetItemIndex(Walk(direction));
        ShowItem(GetItemIndex());
    }
    // Posted even when the walk ended where it began.
    PostMessage(id, MsgSelectionChanged);
}

// The item under a pointer position, -1 when none qualifies.
int TOVGrid::HitTest(unsigned long param) {
    const TOVPoint at = controlparts::PointerAt(this, param);
    const int x = at.x, y = at.y;
    // Keeps out points beyond the control, where scrolled-out items have their rectangles.
    if (x < 0 || x >= size.x || y < 0 || y >= size.y) return -1;
    for (int i = 0; i < items.GetSize(); ++i) {
        const TOVRect r = GetViewRect(i);
        if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom && Selectable(i)) return i;
    }
    return -1;
}

int TOVGrid::HandleMsg(unsigned long msg, unsigned long param) {
    // An observer may drop its last reference on the grid while it hears a message.
    AddRef();
    const int active = focused && enabled && shown;
    if (active) {
        switch (msg) {
        case KeyPress:
            if (param == KeySelect)
                PostMessage(id, MsgItemChosen);
            else if (param >= WalkUp && param <= WalkRight)
                Step((int)param);
            break;
        case PointerDown: {
            const int i = HitTest(param);
            if (i >= 0) {
                // Selected before the message goes out, so an observer asking GetItemIndex gets
                // the pressed item. A press on an item that cannot be selected posts nothing.
                SetItemIndex(i);
                ShowItem(GetItemIndex());
                PostMessage(id, MsgItemChosen);
            }
            break;
        }
        case PointerMove:
            if (speedEnable) {
                const int i = HitTest(param);
                if (i >= 0) {
                    SetItemIndex(i);
                    ShowItem(GetItemIndex());
                }
                // Posted for every move, even one that hits no item.
                PostMessage(id, MsgSelectionChanged);
            }
            break;
        // The wheel walks sideways, so the low nibble of loopType decides whether it passes the
        // ends of rows.
        case WheelScroll:
            if ((param & 0xFF) == WheelNext)
                Step(WalkRight);
            else if ((param & 0xFF) == WheelPrevious)
                Step(WalkLeft);
            break;
        default:
            break;
        }
    }
    // Linked controls hear the message even when this grid is inactive or has acted on it.
    controlparts::PassOn(this, msg, param);
    // May destroy the grid, so no member may be used after it.
    Release();
    return 0;
}
