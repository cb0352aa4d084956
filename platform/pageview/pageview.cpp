/*
 * Shows a page of markup from the data folder as a scrolling control with links. LoadPage reads
 * and checks the file and runs the layout, which calls back into this object for values, images
 * and fonts; values are passed on to the observers as messages. Paint, FocusLink and HandleMsg
 * then work on the finished items and links, which are in page coordinates, shifted by the margin
 * and the scroll. Following a link loads a new page in place of the old one.
 */
#include "pageview.h"

#include <cstddef>
#include <new>
#include <string>

#include "tovcanvas.h"
#include "tovengine.h"
#include "tovfont.h"
#include "tovkeys.h"
#include "tovimage.h"
#include "tovimgmanager.h"
#include "tovosutil.h"
#include "tovpath.h"
#include "tovrawimage.h"
#include "tovstream.h"

namespace {
// These are 0xRRGGBB and go through FromRgb24 before they reach the canvas.
const unsigned int kBackground = 0x081018;
const unsigned int kDefaultLink = 0x80C0FF;
const unsigned int kBarTrack = 0x283040;
const unsigned int kBarThumb = 0x8090A0;
// LoadPage cuts this prefix off by its length of 5, so the two must change together.
const char16_t kFileScheme[] = u"file\\";

// Both kinds of slash count as equal, but letter case matters. An empty prefix matches nothing, so
// without a data folder ToGamePath refuses every path.
bool StartsWith(const TOVString& s, const TOVString& prefix) {
    int n = prefix.GetLength();
    if (n == 0 || s.GetLength() < n) return false;
    const unsigned short* a = s.Text();
    const unsigned short* b = prefix.Text();
    for (int i = 0; i < n; ++i) {
        unsigned short x = a[i] == '/' ? '\\' : a[i];
        unsigned short y = b[i] == '/' ? '\\' : b[i];
        if (x != y) return false;
    }
    return true;
}

} // namespace

PageView::PageView()
    : hostEngine(nullptr), content(nullptr), style(0), imageSource(nullptr), pageOpen(0), scroll(0),
      focusLink(-1), following(0), laying(0) {
    fonts[0] = fonts[1] = fonts[2] = nullptr;
    for (int i = 0; i < kThemeSlots; ++i) {
        // Zero stands for a theme value that is not set; Paint then uses its defaults.
        themeImages[i] = 0;
        themeColours[i] = 0;
    }
}

PageView::~PageView() {}

PageView* PageView::New() {
    return new (std::nothrow) PageView();
}

void PageView::Free() {
    // The page's images are released while the object still exists.
    ClearPage();
    TOVControl::Free();
}

int PageView::Create(TOVEngine* host, ContentService* c, int, TOVCanvas* cv, const TOVPoint& p,
                     const TOVPoint& s, TOVFont* textFont, TOVFont* linkFont, TOVFont* preFont, int st) {
    hostEngine = host;
    content = c;
    canvas = cv;
    pos = p;
    size = TOVPoint(s.x < 0 ? 0 : s.x, s.y < 0 ? 0 : s.y);
    fonts[0] = textFont;
    // Without a font of their own, links and preformatted text use the text font.
    fonts[1] = linkFont ? linkFont : textFont;
    fonts[2] = preFont ? preFont : textFont;
    style = st;
    shown = 1;
    return 0;
}

// Items point to the images without holding them, so items and images have to go together.
void PageView::ClearPage() {
    layout.items.clear();
    layout.links.clear();
    layout.height = 0;
    for (TOVImage* img : pageImages)
        img->Release();
    pageImages.clear();
    pageOpen = 0;
    scroll = 0;
    focusLink = -1;
}

TOVString PageView::DataFolder() {
    return hostEngine ? hostEngine->GetDataFolder() : TOVString();
}

// The path must begin with the data folder and the rest must pass IsSafeRelative. The result is
// rebuilt with the folder's own spelling; on 0, out is not touched.
int PageView::ToGamePath(const TOVString& path, TOVString* out) {
    TOVString folder = DataFolder();
    if (!StartsWith(path, folder)) return 0;
    TOVString rest = path.Mid(folder.GetLength(), path.GetLength() - folder.GetLength());
    if (!TOVPath::IsSafeRelative(rest)) return 0;
    *out = folder + rest;
    return 1;
}

TOVPoint PageView::GetViewSize() {
    // Style bit 4 sets aside the scroll bar's width plus one even for a short page, because the
    // width is needed before the height is known.
    int w = size.x - ((style & 4) ? kScrollBarWidth + 1 : 0);
    return TOVPoint(w < 0 ? 0 : w, size.y);
}

// Returns 0, or -1 on failure. Apart from the refusal while laying out, a failure comes after the
// old page was cleared, so the view is left empty. Only the address is used of the parameters.
int PageView::LoadPage(const TOVString& addr, int, const TOVString&, const TOVString&, int, int) {
    // An observer that loads a page while it answers for this one would pull the layout from under itself.
    if (laying) return -1;
    ClearPage();
    address = addr;
    TOVString rest;
    if (!StartsWith(addr, TOVString(kFileScheme))) return -1; // only pages of the game folder
    rest = addr.Mid(5, addr.GetLength() - 5);
    int lastLine = 0;
    // The fragment follows the file name; a '#' in a folder name above it is part of the path.
    int nameStart = 0;
    for (int i = 0; i < rest.GetLength(); ++i)
        if (rest.Text()[i] == '\\' || rest.Text()[i] == '/') nameStart = i + 1;
    int hash = -1;
    for (int i = nameStart; i < rest.GetLength() && hash < 0; ++i)
        if (rest.Text()[i] == '#') hash = i;
    if (hash >= 0) {
        // Any other fragment is cut off and has no effect.
        lastLine = rest.Mid(hash, rest.GetLength() - hash) == u"#lastline";
        rest = rest.Left(hash);
    }
    TOVString path;
    if (!ToGamePath(rest, &path)) return -1;
    TOVStream* s = TOVStream::Create(path, TOVStream::ModeRead);
    if (!s) return -1;
    if (s->GetSize() > kMaxPageBytes) {
        s->Release();
        return -1;
    }
    // The copy adds the ending zero that c_str() needs and lets the stream go before the layout
    // starts.
    std::string bytes(reinterpret_cast<const char*>(s->GetBytes()), (std::size_t)s->GetSize());
    s->Release();
    TOVString markup = TOVString::FromUtf8(bytes.c_str());
    int cut = -1;
    for (int i = 0; i < path.GetLength(); ++i)
        if (path.Text()[i] == '\\' || path.Text()[i] == '/') cut = i;
    // Keeps the last separator, so a relative name can be appended directly. It must be set before
    // the layout runs, as LoadPageImage uses it.
    pageFolder = path.Left(cut + 1);
    // The observers may drop their reference while they answer; the view stays until the layout is done.
    AddRef();
    TOVPoint area = GetViewSize();
    // Run calls RequestName and RequestAttribute, and through them the observers; the flag makes a
    // LoadPage from there fail.
    laying = 1;
    layout.Run(markup, area.x - 2 * kMargin, this);
    laying = 0;
    pageOpen = 1;
    // GetMaxScroll needs the height that Run has just set.
    scroll = lastLine ? GetMaxScroll() : 0;
    Release();
    return 0;
}

// A layout 500 high with 280 between the margins scrolls up to 220; one that fits gives 0.
int PageView::GetMaxScroll() {
    int m = layout.height - (size.y - 2 * kMargin);
    return m > 0 ? m : 0;
}

int PageView::RequestName(const TOVString& name, TOVString* value) {
    TOVStrings v;
    v.Add(name);
    // The list is a local variable and is read right after the call, so observers have to answer
    // before it returns. An answer equal to the name counts only when it is appended.
    PostMessage(kValueRequest, (unsigned long)&v);
    // Either v[0] was replaced or the answer was appended as v[1].
    if (v.GetSize() >= 2) {
        *value = v[1];
        return 1;
    }
    if (v.GetSize() == 1 && v[0] != name) {
        *value = v[0];
        return 1;
    }
    return 0;
}

int PageView::RequestAttribute(const TOVString& name, TOVString* value) {
    TOVStrings v;
    // The template comes first and the name second, so observers get two entries here and one from
    // RequestName. The answer replaces the template; an unchanged one means that nobody answered.
    v.Add(*value);
    v.Add(name);
    PostMessage(kValueRequest, (unsigned long)&v);
    if (v.GetSize() < 1 || v[0] == *value) return 0;
    *value = v[0];
    return 1;
}

TOVImage* PageView::LoadPageImage(const TOVString& given, int fromTemplate) {
    TOVString path = given;
    // A template nobody answered still names a file of the data folder.
    if (fromTemplate && path.Find(u"%s") >= 0) {
        TOVString filled;
        filled.Format(path.Text(), DataFolder());
        path = filled;
    }
    TOVString full;
    // First the path is tried as a full one inside the data folder, then as a name relative to the
    // page. Both ways end in ToGamePath.
    if (!ToGamePath(path, &full)) {
        // A plain relative name is in the page's folder.
        if (!TOVPath::IsSafeRelative(path) || !ToGamePath(pageFolder + path, &full)) return nullptr;
    }
    // At most 64 images per page, counting repeats, as each request loads its own copy; further
    // ones are left out.
    if (pageImages.size() >= 64) return nullptr;
    TOVRawImage* img = TOVRawImage::Create();
    if (!img) return nullptr;
    if (img->LoadFmFile(full) != 0) {
        img->Release();
        return nullptr;
    }
    // The list holds the reference until ClearPage; the layout gets a borrowed pointer.
    pageImages.push_back(img);
    return img;
}

TOVFont* PageView::GetPageFont(int which) {
    return which >= 0 && which < 3 ? fonts[which] : nullptr;
}

void PageView::SetThemeImage(int slot, int imageIndex) {
    if (slot >= 0 && slot < kThemeSlots) themeImages[slot] = imageIndex;
}

void PageView::SetThemeColor(int slot, unsigned long colour) {
    // Keeps the low 24 bits. A colour of 0 reads as not set when painting.
    if (slot >= 0 && slot < kThemeSlots) themeColours[slot] = colour & 0xFFFFFF;
}

int PageView::GetThemeImage(int slot) const {
    return slot >= 0 && slot < kThemeSlots ? themeImages[slot] : 0;
}

unsigned long PageView::GetThemeColor(int slot) const {
    return slot >= 0 && slot < kThemeSlots ? themeColours[slot] : 0;
}

void PageView::Paint() {
    if (!shown || !canvas || size.x <= 0 || size.y <= 0) return;
    TOVRect view(pos.x, pos.y, pos.x + size.x - 1, pos.y + size.y - 1);
    TOVRect oldClip = canvas->GetClipRect();
    // Drawing stays inside both the view and the clip that was set before, which is put back at
    // the end.
    TOVRect clip = view.Intersect(oldClip);
    if (clip.IsEmpty()) return;
    canvas->SetClipRect(clip);
    if (style & 1) canvas->FillRect(view, TOVCanvas::FromRgb24(kBackground));
    // Page coordinates become canvas coordinates by adding these; scrolling down moves the items
    // up.
    int ox = pos.x + kMargin, oy = pos.y + kMargin - scroll;
    unsigned long textColour = themeColours[1];
    unsigned long linkColour = themeColours[2] ? themeColours[2] : kDefaultLink;
    for (const KWLLayout::Item& it : layout.items) {
        int y = oy + it.y;
        // Skips rather than stops: the items are not sorted by y, because each table cell starts
        // again at the top of its row.
        if (y > clip.bottom || y + it.h < clip.top) continue;
        if (it.kind == KWLLayout::Item::Image) {
            if (it.image) it.image->Draw(canvas, ox + it.x, y, 0, nullptr);
        } else if (it.kind == KWLLayout::Item::Rule) {
            // The image of theme slot 0, centred on the rule's width, takes the place of the plain
            // line.
            TOVImage* rule = imageSource ? imageSource->GetImage(themeImages[0]) : nullptr;
            if (rule)
                rule->Draw(canvas, ox + it.x + (it.w - rule->width) / 2, y, 0, nullptr);
            else
                canvas->DrawHLine(ox + it.x, ox + it.x + it.w - 1, y,
                                  TOVCanvas::FromRgb24(it.colour >= 0 ? (unsigned long)it.colour : 0x808080));
        } else {
            TOVFont* f = GetPageFont(it.font);
            if (!f) continue;
            // The font object is used by others too, so its colour is put back after each text.
            unsigned long old = f->GetColor();
            unsigned long c =
                it.colour >= 0 ? (unsigned long)it.colour : (it.link >= 0 ? linkColour : textColour);
            // Plain text without a markup or theme colour is drawn in the colour the font already
            // has.
            if (it.colour >= 0 || it.link >= 0 || textColour) f->SetColor(TOVCanvas::FromRgb24(c));
            f->TextOut(canvas, it.text, ox + it.x, y);
            if (it.link >= 0)
                canvas->DrawHLine(ox + it.x, ox + it.x + it.w - 1, y + it.h - 1, TOVCanvas::FromRgb24(c));
            f->SetColor(old);
        }
    }
    if (focusLink >= 0 && focusLink < (int)layout.links.size()) {
        // The focused link's words are boxed, in the two flash colours by turns.
        int slot = (TOVOSUtil::GetTimer() / kFlashMs) % 2 == 0 ? 3 : 4;
        unsigned long flash = themeColours[slot] ? themeColours[slot] : 0xFFFFFF;
        for (const KWLLayout::Item& it : layout.items) {
            // A link can have many items, one for each word or image, and each gets its own box.
            if (it.link != focusLink) continue;
            canvas->DrawRect(TOVRect(ox + it.x - 1, oy + it.y - 1, ox + it.x + it.w, oy + it.y + it.h),
                             TOVCanvas::FromRgb24(flash));
        }
    }
    if ((style & 4) && GetMaxScroll() > 0) {
        TOVRect bar(view.right - kScrollBarWidth + 1, view.top, view.right, view.bottom);
        canvas->FillRect(bar, TOVCanvas::FromRgb24(kBarTrack));
        int track = size.y;
        // With a view 200 high and a page of 800 with its margins, the thumb is 50. At scroll 300
        // of 600 it stands 75 down the 150 it can travel. The test for a scroll range above 0 also
        // keeps the division below from dividing by zero.
        int thumb = (int)((long long)track * size.y / (layout.height + 2 * kMargin));
        if (thumb < 6) thumb = 6;
        if (thumb > track) thumb = track;
        int top = (int)((long long)(track - thumb) * scroll / GetMaxScroll());
        canvas->FillRect(TOVRect(bar.left, view.top + top, bar.right, view.top + top + thumb - 1),
                         TOVCanvas::FromRgb24(kBarThumb));
    }
    canvas->SetClipRect(oldClip);
}

int PageView::Update(int) {
    return 0;
}

void PageView::ScrollBy(int dy) {
    scroll += dy;
    // The upper limit is never negative, so the result lies between 0 and GetMaxScroll().
    if (scroll > GetMaxScroll()) scroll = GetMaxScroll();
    if (scroll < 0) scroll = 0;
}

// A step is 1 or -1. With no focus (-1) a step down tries the first link, while a step up finds
// none and scrolls.
void PageView::FocusLink(int step) {
    int visibleTop = scroll, visibleBottom = scroll + size.y - 2 * kMargin;
    int line = fonts[0] ? fonts[0]->GetLineHeight() : 12;
    if (line <= 0) line = 12;
    int n = (int)layout.links.size();
    int to = focusLink + step;
    // The next link counts only when it is in view or just beyond it; otherwise the page scrolls a line.
    if (to >= 0 && to < n) {
        const KWLLayout::Link& l = layout.links[(std::size_t)to];
        // With 100 to 300 in view and a line of 12, a link at 305 to 317 is accepted and the page
        // scrolls by 17 to show it whole.
        if (l.bottom > visibleTop - line && l.top < visibleBottom + line) {
            focusLink = to;
            if (l.top < visibleTop) ScrollBy(l.top - visibleTop);
            if (l.bottom > visibleBottom) ScrollBy(l.bottom - visibleBottom);
            return;
        }
    }
    ScrollBy(step * line);
    if (focusLink >= 0 && focusLink < n) {
        const KWLLayout::Link& l = layout.links[(std::size_t)focusLink];
        // A link scrolled fully out of view loses the focus, so select cannot follow something the
        // user does not see.
        if (l.bottom <= scroll || l.top >= scroll + size.y - 2 * kMargin) focusLink = -1;
    }
}

void PageView::FollowLink(int index) {
    if (index < 0 || index >= (int)layout.links.size() || following) return;
    // A copy is needed, because LoadPage clears the links.
    TOVString href = layout.links[(std::size_t)index].href;
    if (href.GetLength() == 0) return;
    // A link without the scheme is taken as relative to the folder of the current page.
    TOVString target =
        StartsWith(href, TOVString(kFileScheme)) ? href : TOVString(kFileScheme) + pageFolder + href;
    following = 1;
    LoadPage(target, 0, TOVString(), TOVString(), 0, 0);
    following = 0;
}

// Returns 1 when the message was used and 0 when others may have it. A hidden view or one without
// a page uses none.
int PageView::HandleMsg(unsigned long msg, unsigned long param) {
    if (!shown || !pageOpen) return 0;
    int line = fonts[0] ? fonts[0]->GetLineHeight() : 12;
    if (line <= 0) line = 12;
    switch (msg) {
    case KeyPress:
        // Style bit 2 turns the keys on; wheel and pointer work without it.
        if (!(style & 2)) return 0;
        if (param == KeyUp || param == KeyDown) {
            FocusLink(param == KeyUp ? -1 : 1);
            return 1;
        }
        if (param == KeySelect && focusLink >= 0) {
            FollowLink(focusLink);
            return 1;
        }
        return 0;
    case WheelScroll:
        if ((param & 0xFF) == WheelNext)
            ScrollBy(3 * line);
        else if ((param & 0xFF) == WheelPrevious)
            ScrollBy(-3 * line);
        else
            return 0;
        return 1;
    case PointerDown: { // a press on a link
        // The position is packed with x in the low 16 bits and y in the next 16. Adding the scroll
        // gives page coordinates, which can be compared with the items directly.
        int px = (int)(param & 0xFFFF) - pos.x - kMargin;
        int py = (int)((param >> 16) & 0xFFFF) - pos.y - kMargin + scroll;
        if (px < -kMargin || py - scroll < -kMargin || px >= size.x || py - scroll >= size.y) return 0;
        for (const KWLLayout::Item& it : layout.items) {
            if (it.link >= 0 && px >= it.x && px < it.x + it.w && py >= it.y && py < it.y + it.h) {
                focusLink = it.link;
                FollowLink(it.link);
                // Must leave at once: following the link may have replaced the items this loop
                // walks over.
                return 1;
            }
        }
        // A press inside the view but beside any link is still used up.
        return 1;
    }
    default:
        return 0;
    }
}
