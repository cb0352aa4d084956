/*
 * Turns a page of markup into positioned items and links in a single pass. Run resets the layout,
 * has the markup parsed into tokens, and Tokens sends texts to Words and tags through Tag to a
 * handler. They all move one shared pen (x, y), and text goes from Words through Place to
 * PlaceRun, which records an item and widens the line. Tables work by narrowing left and right and
 * sending the pen back to the top of the row. What the host answers is parsed and laid out at the
 * pen's place, one depth level down, with the same state and stack.
 */
#include "kwllayout.h"

#include <cstddef>

#include "kwltext.h"
#include "tovfont.h"
#include "tovimage.h"

namespace {
const int kFallbackUnit = 6;
const int kFallbackLine = 12;

// Case matters, which works for tag names because the parser lowers them. A shorter s stops the
// loop at its ending zero, so nothing past it is read.
bool Is(const TOVString& s, const char* w) {
    const unsigned short* t = s.Text();
    int i = 0;
    for (; w[i]; ++i)
        if (t[i] != (unsigned short)w[i]) return false;
    return t[i] == 0;
}
bool IsSpace(unsigned short c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
} // namespace

// The object can be run again: what is not reset here (rowTop, rowBottom, spacing) is set by
// OnTable before it is used. The width is at least 1, so right stays greater than left.
void KWLLayout::Run(const TOVString& markup, int w, Host* h) {
    items.clear();
    links.clear();
    height = 0;
    host = h;
    width = w > 1 ? w : 1;
    left = 0;
    right = width;
    x = y = 0;
    lineH = 0;
    pendingSpace = 0;
    state = State();
    stack.clear();
    inTable = 0;
    cell = -1;
    columns.clear();
    std::vector<KWLParser::Token> tokens;
    KWLParser::Parse(markup, &tokens);
    Tokens(tokens, 0);
    // Closes the last line, whose height is not yet in y.
    Newline();
    // A table left open at the end may have an earlier cell that is taller than the last one; the
    // page height must cover it.
    if (inTable && rowBottom > y) y = rowBottom;
    height = y;
}

// Past the limit items are dropped silently. Callers still advance the pen, and Tokens stops at
// its next token.
void KWLLayout::Push(const Item& it) {
    if ((int)items.size() < kMaxItems) items.push_back(it);
}

// Without a font each unit counts 6 by 12, so "abcd" measures 24 by 12 and a page can be laid out
// with no host.
TOVPoint KWLLayout::Measure(const TOVString& text, int font) {
    TOVFont* f = host ? host->GetPageFont(font) : nullptr;
    if (!f) return TOVPoint(text.GetLength() * kFallbackUnit, kFallbackLine);
    TOVPoint e = f->GetTextExtent(text);
    if (e.y <= 0) e.y = LineHeightOf(font);
    return e;
}

int KWLLayout::LineHeightOf(int font) {
    TOVFont* f = host ? host->GetPageFont(font) : nullptr;
    int h = f ? f->GetLineHeight() : kFallbackLine;
    return h > 0 ? h : kFallbackLine;
}

// An empty line adds no height, so several block tags in a row do not pile up gaps. The waiting
// space is dropped because a line must not begin with one. In a table the lowest point reached is
// noted, since the next cell sends y back up.
void KWLLayout::Newline() {
    if (x > left || lineH > 0) y += lineH > 0 ? lineH : LineHeightOf(CurrentFont());
    x = left;
    lineH = 0;
    pendingSpace = 0;
    if (inTable && y > rowBottom) rowBottom = y;
}

void KWLLayout::Break() {
    // A line break on an empty line still makes an empty line.
    if (x == left && lineH == 0) lineH = LineHeightOf(CurrentFont());
    Newline();
}

// The space before a word is only a shift of the pen, never an item, and it is lost when the word
// wraps. With right at 100, x at 80, a space of 6 and a word of 18, the sum is 104, so the word
// starts the next line.
void KWLLayout::Place(const TOVString& word, int spaceBefore) {
    int font = CurrentFont();
    TOVPoint e = Measure(word, font);
    int space = spaceBefore && x > left ? Measure(TOVString(u" "), font).x : 0;
    if (x > left && x + space + e.x > right) {
        Newline();
        space = 0;
    }
    // A word wider than the whole line is cut where it has to be, piece by piece. Widths add up unit by
    // unit, so one pass over the word finds every cut.
    if (e.x > right - left && word.GetLength() > 1) {
        // The pen is at the left edge here, because a word this wide could not pass the check
        // above after anything else. With a region of 20 and units of 6, a piece is cut after
        // three units (18), as a fourth would make 24. The test of run keeps at least one unit in
        // each piece, even if that unit is wider than the region.
        int start = 0, run = 0;
        int len = word.GetLength();
        for (int i = 0; i < len; ++i) {
            int w = Measure(word.Mid(i, 1), font).x;
            if (run > 0 && run + w > right - left) {
                PlaceRun(word.Mid(start, i - start), run, font);
                Newline();
                start = i;
                run = 0;
            }
            run += w;
        }
        PlaceRun(word.Mid(start, len - start), run, font);
        return;
    }
    x += space;
    PlaceRun(word, e.x, font);
}

void KWLLayout::PlaceRun(const TOVString& text, int w, int font) {
    int h = LineHeightOf(font);
    Item it;
    it.kind = Item::Text;
    it.x = x;
    it.y = y;
    it.w = w;
    it.h = h;
    it.text = text;
    it.colour = state.colour;
    it.font = font;
    it.link = state.link;
    Push(it);
    x += w;
    if (h > lineH) lineH = h;
    if (state.link >= 0 && state.link < (int)links.size()) {
        Link& l = links[(std::size_t)state.link];
        // Top and bottom both 0 mean that no run of this link has been placed yet. Later runs only
        // push the bottom down, so a wrapped link covers all its lines.
        if (l.bottom == 0 && l.top == 0) l.top = y;
        if (y + h > l.bottom) l.bottom = y + h;
    }
}

// Outside pre, a stretch of white space becomes one waiting space. It is kept in a member so that
// it survives a tag between two words: "a <font>b" keeps its gap, while "a<font>b" gets none.
void KWLLayout::Words(const TOVString& text) {
    const unsigned short* t = text.Text();
    int len = text.GetLength();
    if (state.pre) {
        // Kept as written: spaces stay, every line end breaks.
        int start = 0;
        // Runs one step past the end so that a last line without a line end is placed too; that
        // one gets no break.
        for (int i = 0; i <= len; ++i) {
            if (i == len || t[i] == '\n') {
                TOVString line = text.Mid(start, i - start);
                if (line.GetLength() > 0 && line.Text()[line.GetLength() - 1] == '\r')
                    line = line.Left(line.GetLength() - 1);
                // Place still wraps a line that is wider than the region.
                if (line.GetLength() > 0) Place(line, 0);
                if (i < len) Break();
                start = i + 1;
            }
        }
        return;
    }
    int i = 0;
    while (i < len) {
        if (IsSpace(t[i])) {
            pendingSpace = 1;
            ++i;
            continue;
        }
        int j = i;
        while (j < len && !IsSpace(t[j]))
            ++j;
        Place(text.Mid(i, j - i), pendingSpace);
        pendingSpace = 0;
        i = j;
    }
}

// "$X" becomes the host's answer for X, or an empty string when there is none. A lone "$", or any
// value when there is no host, comes back as written.
TOVString KWLLayout::Resolve(const TOVString& value) {
    if (value.GetLength() < 2 || value.Text()[0] != '$' || !host) return value;
    TOVString answer = value.Mid(1, value.GetLength() - 1);
    return host->RequestName(answer, &answer) ? answer : TOVString();
}

void KWLLayout::Tokens(const std::vector<KWLParser::Token>& tokens, int depth) {
    for (const KWLParser::Token& t : tokens) {
        if ((int)items.size() >= kMaxItems) return;
        if (t.kind == KWLParser::Token::Text)
            Words(t.text);
        else
            Tag(t, depth);
    }
}

void KWLLayout::Tag(const KWLParser::Token& t, int depth) {
    struct Handler {
        const char* name;
        void (KWLLayout::*on)(const KWLParser::Token& t, bool open, int depth);
    };
    // A new tag needs a row here and a handler; names must be in lower case to match.
    static const Handler kHandlers[] = {
        {"br", &KWLLayout::OnBreak},   {"p", &KWLLayout::OnParagraph}, {"font", &KWLLayout::OnFont},
        {"pre", &KWLLayout::OnFont},   {"a", &KWLLayout::OnLink},      {"hr", &KWLLayout::OnRule},
        {"img", &KWLLayout::OnImage},  {"value", &KWLLayout::OnValue}, {"insert", &KWLLayout::OnInsert},
        {"table", &KWLLayout::OnTable}, {"tr", &KWLLayout::OnRow},     {"td", &KWLLayout::OnCell},
    };
    for (const Handler& h : kHandlers)
        if (Is(t.text, h.name)) {
            (this->*h.on)(t, t.kind == KWLParser::Token::Open, depth);
            return;
        }
    // Other tags: not ours; their text still shows.
}

void KWLLayout::OnBreak(const KWLParser::Token&, bool open, int) {
    if (open) Break();
}

// Opening and closing both end the line, but only opening adds half a text line, so "</p><p>"
// makes one gap. At the very top of the page there is no gap.
void KWLLayout::OnParagraph(const KWLParser::Token&, bool open, int) {
    Newline();
    if (open && y > 0) y += LineHeightOf(0) / 2;
}

void KWLLayout::OnFont(const KWLParser::Token& t, bool open, int) {
    const bool pre = Is(t.text, "pre");
    if (open) {
        // The whole state is saved and closing brings it back. The stack is shared with links and
        // holds no tag names, so tags are paired by order; a close on an empty stack is ignored.
        stack.push_back(state);
        if (const TOVString* c = t.Find("color")) {
            long v = KWLText::ParseColour(Resolve(*c));
            // A colour that cannot be read is negative, and the surrounding colour then stays.
            if (v >= 0) state.colour = v;
        }
        if (pre) {
            Newline();
            state.pre = 1;
        }
    } else if (!stack.empty()) {
        state = stack.back();
        stack.pop_back();
        if (pre) Newline();
    }
}

// A link gets an entry even without an href, and its runs carry the entry's index. Closing
// restores the outer link alone, not the colour or pre.
void KWLLayout::OnLink(const KWLParser::Token& t, bool open, int) {
    if (open) {
        const TOVString* href = t.Find("href");
        stack.push_back(state);
        Link l;
        if (href) l.href = Resolve(*href);
        links.push_back(l);
        state.link = (int)links.size() - 1;
    } else if (!stack.empty()) {
        state.link = stack.back().link;
        stack.pop_back();
    }
}

void KWLLayout::OnRule(const KWLParser::Token&, bool open, int) {
    if (!open) return;
    Newline();
    Item it;
    it.kind = Item::Rule;
    it.x = left;
    // The rule takes five rows: with y at 24 the line is at 26 and the next text starts at 29.
    it.y = y + 2;
    it.w = right - left;
    it.h = 1;
    it.colour = state.colour;
    Push(it);
    y += 5;
}

void KWLLayout::OnImage(const KWLParser::Token& t, bool open, int) {
    if (!open || !host) return;
    TOVImage* img = nullptr;
    if (const TOVString* tmpl = t.Find("imgpath")) {
        TOVString v = *tmpl;
        // The answer is ignored on purpose: if nobody rewrites the template, v still holds it and
        // is loaded as it stands.
        host->RequestAttribute(TOVString(u"imgpath"), &v);
        img = host->LoadPageImage(v, 1);
    } else if (const TOVString* src = t.Find("src")) {
        img = host->LoadPageImage(Resolve(*src), 0);
    }
    if (!img || img->width <= 0 || img->height <= 0) return;
    if (x > left && x + img->width > right) Newline();
    Item it;
    it.kind = Item::Image;
    it.x = x;
    it.y = y;
    it.w = img->width;
    it.h = img->height;
    it.image = img;
    it.link = state.link;
    Push(it);
    x += img->width;
    if (img->height > lineH) lineH = img->height;
}

// The inner tokens need their own list, because the caller is still walking the outer one.
void KWLLayout::LayOutInner(const TOVString& markup, int depth) {
    std::vector<KWLParser::Token> inner;
    KWLParser::Parse(markup, &inner);
    Tokens(inner, depth + 1);
}

void KWLLayout::OnValue(const KWLParser::Token& t, bool open, int depth) {
    // The page is depth 0 and requests are made at depths 0 to 2, so a value that answers with
    // itself stops after three rounds.
    if (!open || !host || depth >= kMaxDepth) return;
    const TOVString* name = t.Find("name");
    if (!name || name->GetLength() == 0) return;
    TOVString v = *name;
    if (host->RequestName(*name, &v)) LayOutInner(v, depth);
}

void KWLLayout::OnInsert(const KWLParser::Token& t, bool open, int depth) {
    if (!open || !host || depth >= kMaxDepth || t.attributes.empty()) return;
    // The first attribute alone counts: its name is what is asked for and its value is the
    // template. Without an answer nothing is shown.
    const KWLParser::Attribute& a = t.attributes[0];
    TOVString v = a.value;
    if (host->RequestAttribute(a.name, &v)) LayOutInner(v, depth);
}

void KWLLayout::OnTable(const KWLParser::Token& t, bool open, int) {
    if (open) {
        Newline();
        inTable = 1;
        rowTop = rowBottom = y;
        cell = -1;
        columns.clear();
        spacing = 0;
        if (const TOVString* s = t.Find("cellspacing")) spacing = TOVTextUtil::Atoi(s->Text());
        // Spacing may be negative, but is held to a quarter of the width either way: -50 to 50 for
        // a width of 200.
        if (spacing < -width / 4) spacing = -width / 4;
        if (spacing > width / 4) spacing = width / 4;
        if (const TOVString* cw = t.Find("colwidth")) ReadColumns(*cw);
        // OnCell takes columns.back(), so the list must not be empty. A width of 101 splits into
        // 50 and 51.
        if (columns.empty()) columns = {width / 2, width - width / 2};
    } else if (inTable) {
        Newline();
        // The last cell may be shorter than its neighbours; what follows must start below the
        // tallest.
        if (rowBottom > y) y = rowBottom;
        inTable = 0;
        left = 0;
        right = width;
        x = left;
    }
}

// With a width of 200, "25%,75%" gives 50 and 150. Each number is held to 0 to 100 and pixel
// widths round down.
void KWLLayout::ReadColumns(const TOVString& percents) {
    const unsigned short* u = percents.Text();
    int len = percents.GetLength();
    for (int i = 0; i < len && columns.size() < 16;) {
        int v = TOVTextUtil::Atoi(u + i);
        while (i < len && u[i] != ',')
            ++i;
        ++i;
        if (v < 0) v = 0;
        if (v > 100) v = 100;
        columns.push_back(width * v / 100);
    }
}

// Opening and closing do the same: go below the tallest cell and start counting cells again. After
// "</tr>" a following "<tr>" therefore adds no height.
void KWLLayout::OnRow(const KWLParser::Token&, bool open, int) {
    if (!inTable) {
        if (open) Newline();
        return;
    }
    Newline();
    if (rowBottom > y) y = rowBottom;
    rowTop = rowBottom = y;
    cell = -1;
    left = 0;
    right = width;
    x = left;
}

void KWLLayout::OnCell(const KWLParser::Token&, bool open, int) {
    if (!inTable) return;
    // Must come before y returns to rowTop, as it records in rowBottom how far the previous cell
    // reached.
    Newline();
    if (!open) return;
    ++cell;
    int start = 0;
    // With columns of 50 and 150, a spacing of 4 and a width of 200, the second cell starts at 54
    // and is cut from 204 to 200.
    for (int c = 0; c < cell && c < (int)columns.size(); ++c)
        start += columns[(std::size_t)c] + spacing;
    int w = cell < (int)columns.size() ? columns[(std::size_t)cell] : columns.back();
    // Whatever the columns and spacing add up to, the cell starts inside the page and is at least
    // 1 wide, which Place needs to make progress.
    if (start < 0) start = 0;
    if (start > width - 1) start = width - 1;
    left = start;
    right = start + w > width ? width : start + w;
    if (right <= left) right = left + 1;
    x = left;
    y = rowTop;
    lineH = 0;
}
