/*
 * Keeps a scrolling single-column list of text lines with optional images, draws the rows that
 * fit, and turns keys and pointer presses into messages for observers. Lines live in items;
 * itemIndex names the selected one, -1 for none, and topIndex the one drawn in the first row.
 * ResetParams derives lineHeight and lineNum from the first font and the control's height, and
 * painting, scrolling and hit testing rest on them, so nothing shows before that font is set. An
 * arrow key goes from HandleMsg through Step to a walk, then to SetItemIndex and ShowItem, and
 * ends in a posted message.
 */
#include "tovgrpmenu.h"

#include <new>

#include "controlparts.h"
#include "scenebase.h"
#include "tovblendtable8.h"
#include "tovcanvas.h"
#include "tovfont.h"
#include "tovimage.h"

namespace {

enum { MsgSelectionChanged = 0, MsgItemChosen = 1 };

// Line height is 0 until a font has been measured, so divisions by it go through this floor.
int AtLeast1(int v) {
    return v > 0 ? v : 1;
}

} // namespace

TOVGrpMenu::TOVGrpMenu(TOVControl* parentCtrl, TOVCanvas* canvasPtr, int ctrlId, const TOVPoint& position,
                       const TOVPoint& extent, TOVFont* font0, TOVFont* font1, TOVFont* font2)
    : topIndex(0), itemIndex(-1), customLineHeight(0), lineHeight(0), lineNum(0), alignType(1),
      textIndent(6) {
    // The initialiser list leaves these arrays unset, so they must be nulled before SetFont
    // touches a slot.
    fxTable[0] = fxTable[1] = nullptr;
    font[0] = font[1] = font[2] = nullptr;
    parent = parentCtrl;
    canvas = canvasPtr;
    id = ctrlId;
    pos = position;
    size = extent;
    shown = 1;
    enabled = 1;
    SetFont(TOVRMUFONT_NORMAL, font0);
    SetFont(TOVRMUFONT_SELECTED, font1);
    SetFont(TOVRMUFONT_DIMMED, font2);
    // Without font0 this returns early, and the menu keeps zero rows until a later call finds a
    // font.
    ResetParams();
}

TOVGrpMenu* TOVGrpMenu::Create(TOVControl* parent, TOVCanvas* canvas, int id, const TOVPoint& pos,
                               const TOVPoint& size, TOVFont* font0, TOVFont* font1, TOVFont* font2) {
    return new (std::nothrow) TOVGrpMenu(parent, canvas, id, pos, size, font0, font1, font2);
}

TOVGrpMenu::~TOVGrpMenu() {}

void TOVGrpMenu::Free() {
    Clear();
    controlparts::ClearSlots(font, 3);
    controlparts::ClearSlots(fxTable, 2);
    TOVControl::Free();
}

// Matches the new in Create: a menu on the stack or inside another object must not reach this.
void TOVGrpMenu::Releasei() {
    delete this;
}

// ---- lines

int TOVGrpMenu::GetItemCount() {
    return items.GetSize();
}

// The text copy is the one step that can fail. It comes before the image reference is taken, so a
// failed line holds no reference to give back.
int TOVGrpMenu::FillLine(GrpMenuItem* item, const TOVString& text, TOVImage* image, void* data) {
    item->text = controlparts::OwnCopy(nullptr, text);
    if (!item->text) return -1;
    item->data = data;
    Hold(image);
    item->image = image;
    return 0;
}

void TOVGrpMenu::DropLine(GrpMenuItem* item) {
    controlparts::DropText(&item->text);
    Drop(item->image);
    item->image = nullptr;
}

int TOVGrpMenu::Add(const TOVString& text, TOVImage* image, void* data) {
    const int i = items.Add(1);
    // A failed items.Add gives a negative index, and the test keeps GetAt from being called with
    // it.
    if (controlparts::KeepIfFilled(items, i, i < 0 ? -1 : FillLine(items.GetAt(i), text, image, data)) < 0)
        return -1;
    ResetParams();
    return i;
}

int TOVGrpMenu::InsertLine(int i, const TOVString& text, TOVImage* image, void* data) {
    // The index must name an existing line, so inserting at the count fails; Add is the way to
    // append.
    if (!InRange(i) || items.InsertAt(i, 1) < 0) return -1;
    if (controlparts::KeepIfFilled(items, i, FillLine(items.GetAt(i), text, image, data)) < 0) return -1;
    ResetParams();
    return i;
}

int TOVGrpMenu::Remove(int i) {
    if (!InRange(i)) return -1;
    // Text and image must go while the line is still at i; after the removal i names the line that
    // followed.
    DropLine(items.GetAt(i));
    items.Remove(i, 1);
    ResetParams();
    return 0;
}

void TOVGrpMenu::Clear() {
    for (int i = 0; i < items.GetSize(); ++i)
        DropLine(items.GetAt(i));
    items.RemoveAll(0);
    itemIndex = -1;
    topIndex = 0;
}

int TOVGrpMenu::SetItemText(int i, const TOVString& text) {
    return InRange(i) ? controlparts::ReplaceText(&items.GetAt(i)->text, text) : -1;
}

int TOVGrpMenu::GetItemText(int i, TOVString& out) {
    // Both arguments are evaluated whatever the first one says, so the second needs its own range
    // test before GetAt.
    return controlparts::CopyText(InRange(i), InRange(i) ? items.GetAt(i)->text : nullptr, out);
}

int TOVGrpMenu::SetItemImage(int i, TOVImage* image) {
    if (!InRange(i)) return -1;
    GrpMenuItem* item = items.GetAt(i);
    // Hold comes before Drop: if the same image is set again and this line has its last reference,
    // the other order would destroy it.
    Hold(image);
    Drop(item->image);
    item->image = image;
    return 0;
}

TOVImage* TOVGrpMenu::GetItemImage(int i) {
    return InRange(i) ? items.GetAt(i)->image : nullptr;
}

int TOVGrpMenu::SetItemData(int i, void* data) {
    if (!InRange(i)) return -1;
    items.GetAt(i)->data = data;
    return 0;
}

void* TOVGrpMenu::GetItemData(int i) {
    return InRange(i) ? items.GetAt(i)->data : nullptr;
}

int TOVGrpMenu::DimItem(int i, int dim) {
    if (!InRange(i)) return -1;
    items.GetAt(i)->dimmed = dim != 0;
    return 0;
}

// Has three results: 1 dimmed, 0 not dimmed, -1 no such line. Test against 0 to accept only a line
// that exists and can be chosen.
int TOVGrpMenu::IsDimed(int i) {
    return InRange(i) ? (items.GetAt(i)->dimmed != 0) : -1;
}

// An index out of range clears the selection and still returns 0.
int TOVGrpMenu::SetItemIndex(int i) {
    itemIndex = InRange(i) ? i : -1;
    return 0;
}

int TOVGrpMenu::GetItemIndex() {
    return itemIndex;
}

int TOVGrpMenu::SetTopIndex(int i) {
    // Even the last line may become the top; Paint leaves the rows below it blank.
    if (!InRange(i)) return -1;
    topIndex = i;
    return i;
}

int TOVGrpMenu::GetTopIndex() {
    return topIndex;
}

// ---- layout

void TOVGrpMenu::ResetParams() {
    if (!font[0]) return;
    // A custom height stays as set. Otherwise the font's cell for character -1 sets one height for
    // all lines, whatever their text or images.
    if (!customLineHeight) {
        GlyphInfo cell;
        cell.image = nullptr;
        font[0]->GetCharInfo(-1, &cell);
        lineHeight = cell.size.y;
    }
    // One more line than fits: the last one may be cut off.
    lineNum = size.y / AtLeast1(lineHeight) + 1;
}

int TOVGrpMenu::ShowItem(int i) {
    if (!InRange(i)) return -1;
    if (i < topIndex) topIndex = i;
    if (lineNum >= 2) {
        // The last fully visible line is top + lineNum - 2.
        if (i > topIndex + lineNum - 2) topIndex = i + 2 - lineNum;
    } else if (i > topIndex) {
        // No line fits whole: show the line at the top rather than scroll past it.
        topIndex = i;
    }
    return 0;
}

int TOVGrpMenu::CanScorllUp() {
    return topIndex > 0;
}
int TOVGrpMenu::CanScorllDown() {
    return topIndex + lineNum < items.GetSize();
}
int TOVGrpMenu::GetLineNum() {
    return lineNum;
}

int TOVGrpMenu::SetCustomLineHeight(int h) {
    controlparts::SetCustomSize(&customLineHeight, &lineHeight, h);
    ResetParams();
    return 0;
}

int TOVGrpMenu::IsCustomLineHeight(int) {
    return customLineHeight;
}
int TOVGrpMenu::GetLineHeight() {
    return lineHeight;
}

// ---- settings

int TOVGrpMenu::SetFont(TOVRMUFONT which, TOVFont* f) {
    // Does not measure again: a new normal font changes the line height at the next ResetParams,
    // which adding or removing a line brings about.
    return controlparts::SetSlot(font, 3, (int)which, f);
}

TOVFont* TOVGrpMenu::GetFont(TOVRMUFONT which) {
    return controlparts::GetSlot(font, 3, (int)which);
}

int TOVGrpMenu::SetFxTable(int which, TOVBlendTable8* table) {
    return controlparts::SetSlot(fxTable, 2, which, table);
}

TOVBlendTable8* TOVGrpMenu::GetFxTable(int which) {
    return controlparts::GetSlot(fxTable, 2, which);
}

int TOVGrpMenu::SetAlignType(int type) {
    alignType = type;
    return type;
}
int TOVGrpMenu::GetAlignType() {
    return alignType;
}

int TOVGrpMenu::SetTextIndent(int indent) {
    textIndent = indent;
    return 0;
}
int TOVGrpMenu::GetTextIndent() {
    return textIndent;
}

int TOVGrpMenu::Update(int) {
    return 0;
}

int TOVGrpMenu::HandleCtrlMsg(TOVControl*, unsigned long, unsigned long) {
    return 0;
}

// ---- painting

int TOVGrpMenu::FontFor(int i) const {
    // Selection wins over dimming, so a dimmed line that is selected gets the selected font.
    if (i == itemIndex) return 1;
    return items.GetAt(i)->dimmed ? 2 : 0;
}

TOVPoint TOVGrpMenu::ContentSize(int i, TOVFont* f) {
    const GrpMenuItem* item = items.GetAt(i);
    return controlparts::ContentSize(canvas, f, *item->text, item->image);
}

TOVPoint TOVGrpMenu::AlignOffset(const TOVPoint& content) const {
    return controlparts::AlignOffset(alignType, size.x, lineHeight, content);
}

void TOVGrpMenu::Paint() {
    if (!shown || !canvas) return;
    const TOVPoint origin = ClientToCanvas(TOVPoint(0, 0));
    const TOVRect savedClip = canvas->GetClipRect();
    TOVFont* savedFont = canvas->GetFont();
    // The canvas is about to be given other fonts; this reference keeps the saved one alive until
    // it is put back.
    Hold(savedFont);
    canvas->SetClipRect(TOVRect(origin.x, origin.y, origin.x + size.x - 1, origin.y + size.y - 1));

    for (int k = 0; k < lineNum; ++k) {
        const int i = topIndex + k;
        if (!InRange(i) || !items.GetAt(i)->text) continue;
        const GrpMenuItem* item = items.GetAt(i);
        int f = FontFor(i);
        // A disabled menu draws its normal lines in the dimmed font, while the selected line keeps
        // its own.
        if (f == 0 && !enabled) f = 2;
        canvas->SetFont(font[f]);
        const TOVPoint d = AlignOffset(ContentSize(i, font[f]));
        const int x = origin.x + d.x, y = origin.y + k * lineHeight + d.y;
        if (TOVImage* img = item->image) {
            TOVBlendTable8* table = nullptr;
            // The selected line's image is drawn without a table; the others use table 1 when the
            // line is dimmed or the menu disabled, else table 0.
            if (i != itemIndex) table = (item->dimmed || !enabled) ? fxTable[1] : fxTable[0];
            img->Draw(canvas, x, y, table ? 1 : 0, table);
            // Beside an image the text starts at the image's right edge; textIndent counts only
            // for lines without one.
            canvas->DrawText(*item->text, x + img->width, y);
        } else {
            canvas->DrawText(*item->text, x + textIndent, y);
        }
    }

    canvas->SetFont(savedFont);
    Drop(savedFont);
    canvas->SetClipRect(savedClip);
}

int TOVGrpMenu::GetItemRect(int i, TOVPoint* pos, TOVPoint* size) {
    // Rows run up to the one that may be cut off. Any other line gives zeros and -1, and either
    // out pointer may be null.
    if (!InRange(i) || i < topIndex || i > topIndex + lineNum - 1 || !items.GetAt(i)->text) {
        if (pos) *pos = TOVPoint(0, 0);
        if (size) *size = TOVPoint(0, 0);
        return -1;
    }
    TOVFont* f = font[FontFor(i)];
    if (canvas) canvas->SetFont(f);
    const TOVPoint content = ContentSize(i, f);
    const TOVPoint d = AlignOffset(content);
    if (pos) *pos = TOVPoint(d.x, (i - topIndex) * lineHeight + d.y);
    if (size) *size = content;
    return 0;
}

// ---- input

// The walks end within count steps; a walk that finds only dimmed lines stays where it started.
int TOVGrpMenu::WalkUp() {
    const int start = itemIndex, count = items.GetSize();
    int cur = start;
    for (int steps = 0; steps < count; ++steps) {
        cur = cur == 0 ? count - 1 : (cur - 1 > 0 ? cur - 1 : 0);
        if (!items.GetAt(cur)->dimmed || cur == 0) break;
    }
    return items.GetAt(cur)->dimmed ? start : cur;
}

int TOVGrpMenu::WalkDown() {
    const int start = itemIndex, count = items.GetSize();
    int cur = start;
    for (int steps = 0; steps < count; ++steps) {
        cur = cur == count - 1 ? 0 : (cur + 1 < count - 1 ? cur + 1 : count - 1);
        if (items.GetAt(cur)->dimmed && cur == count - 1) cur = 0;
        if (!items.GetAt(cur)->dimmed || cur == start) break;
    }
    return items.GetAt(cur)->dimmed ? start : cur;
}

void TOVGrpMenu::Step(int down) {
    // An empty menu has no line to walk to; the key is still taken and heard.
    if (items.GetSize() > 0) {
        SetItemIndex(down ? WalkDown() : WalkUp());
        ShowItem(GetItemIndex());
    }
    // Posted even when the walk came back to the line it started from.
    PostMessage(id, MsgSelectionChanged);
}

int TOVGrpMenu::HandleMsg(unsigned long msg, unsigned long param) {
    // Handlers may drop their references to the menu; this one keeps it alive until PassOn is
    // done.
    AddRef();
    int consumed = 0;
    if (msg == KeyPress && focused && enabled && shown) {
        // Any key press is taken while the menu has focus, including keys it does nothing with.
        consumed = 1;
        if (param == KeySelect)
            PostMessage(id, MsgItemChosen);
        else if (param == KeyUp || param == KeyDown)
            Step(param == KeyDown);
    } else if (msg == PointerDown && shown) {
        const TOVPoint at = controlparts::PointerAt(this, param);
        const int x = at.x, y = at.y;
        // Both far edges count as inside.
        if (x >= 0 && x <= size.x && y >= 0 && y <= size.y) {
            consumed = 1;
            // With top 3 and lines of 30, a press at y = 65 gives 3 + 2 = 5. The result may lie
            // past the last line.
            const int i = topIndex + y / AtLeast1(lineHeight);
            // Comparing with 0 turns away both dimmed lines and the -1 for a row with no line.
            if (IsDimed(i) == 0) {
                SetItemIndex(i);
                PostMessage(id, MsgItemChosen);
            }
        }
    }
    if (!consumed) controlparts::PassOn(this, msg, param);
    Release();
    return 0;
}
