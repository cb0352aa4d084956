// The pictures of the lobby's UI package: the screen behind the lists, list arrows, seat and status icons,
// selection halos, the info popup's frame, keys, logos and the exchange's digits. The places of the tables,
// the lists and the log come from Lobby.ini, so the background stays in step with the layout.
#include <map>
#include <sstream>

#include "artkit.h"
#include "packageart.h"

namespace {

using namespace art;

const Rgba kInk = Rgba::Hex(0x040A22);
const Rgba kPanel = Rgba::Hex(0x050D2C, 200);
const Rgba kEdgeBlue = Rgba::Hex(0x4A70C0);
const Rgba kAmber = Rgba::Hex(0xF7A928);
const Rgba kIdleBlue = Rgba::Hex(0x9FB8E0);
const Rgba kSeatedAmber = Rgba::Hex(0xF2B23A);
const Rgba kPlayingGreen = Rgba::Hex(0x3CCB74);
const Rgba kBlockedRed = Rgba::Hex(0xD8343A);

// The few Lobby.ini values the pictures follow, "Section\iname" as the game reads them.
class LobbyIni {
public:
    explicit LobbyIni(const std::string& text) {
        std::istringstream in(text);
        std::string line, section;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == ';' || line[0] == '#') continue;
            if (line[0] == '[') {
                section = line.substr(1, line.find(']') == std::string::npos ? std::string::npos
                                                                             : line.find(']') - 1);
                continue;
            }
            size_t eq = line.find('=');
            if (eq != std::string::npos)
                values[section + "\\" + line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
        }
    }
    int Get(const std::string& key, int fallback) const {
        auto it = values.find(key);
        return it == values.end() ? fallback : it->second;
    }

private:
    std::map<std::string, int> values;
};

struct Layout {
    int tx, ty, tw, th, perRow, cellH, centreX, centreY, gapX, gapY;
    int ux, uy, uw, uh, rowH;
    int ix, iy, iw, ih;
    int tablesArrowX, usersArrowX, arrowTop, arrowBottom;
};

Layout ReadLayout(tovdata::BuildContext& ctx) {
    std::string text;
    ctx.ReadOptionalSourceText("game/Lobby.ini", &text); // missing: the defaults below
    LobbyIni ini(text);
    Layout l;
    l.tx = ini.Get("Table_List\\ix", 4);
    l.ty = ini.Get("Table_List\\iy", 24);
    l.tw = ini.Get("Table_List\\irect_x", 128);
    l.th = ini.Get("Table_List\\irect_y", 152);
    l.perRow = std::max(1, ini.Get("Table_List\\irow", 2));
    l.cellH = std::max(1, ini.Get("Table_List\\ilineheight", 38));
    l.centreX = ini.Get("Table_List\\ioffset1_x", 32);
    l.centreY = ini.Get("Table_List\\ioffset1_y", 19);
    l.gapX = ini.Get("Table_List\\ioffset2_x", 8);
    l.gapY = ini.Get("Table_List\\ioffset2_y", 6);
    l.ux = ini.Get("User_List\\ix", 144);
    l.uy = ini.Get("User_List\\iy", 24);
    l.uw = ini.Get("User_List\\irect_x", 86);
    l.uh = ini.Get("User_List\\irect_y", 152);
    l.rowH = std::max(1, ini.Get("User_List\\ilineheight", 15));
    l.ix = ini.Get("Info_Area\\ix", 4);
    l.iy = ini.Get("Info_Area\\iy", 182);
    l.iw = ini.Get("Info_Area\\irect_x", 226);
    l.ih = ini.Get("Info_Area\\irect_y", 96);
    l.tablesArrowX = ini.Get("Table_List\\iarrowup_x", 133);
    l.usersArrowX = ini.Get("User_List\\iarrowup_x", 232);
    l.arrowTop = ini.Get("Table_List\\iarrowup_y", 24);
    l.arrowBottom = ini.Get("Table_List\\iarrowdown_y", 168);
    return l;
}

// A recessed panel with a crisp outer line and a lighter inner one.
void Panel(Raster& r, int x, int y, int w, int h, Rgba fill) {
    r.FillRect(x, y, w, h, fill);
    r.Fill(Frame(Rect((float)x, (float)y, (float)w, (float)h), 1), kInk);
    r.Fill(Frame(Rect(x + 1.0f, y + 1.0f, w - 2.0f, h - 2.0f), 1), kEdgeBlue.WithAlpha(150));
}

// One table of the list: a felt oval with a gold rim and four empty chairs around it.
void TableSlot(Raster& r, const Layout& l, int cellX, int cellY) {
    const float cx = cellX + l.centreX, cy = cellY + l.centreY;
    const float rx = l.gapX + 3.0f, ry = l.gapY + 2.5f;
    const int chair = 10;
    const float seats[4][2] = {{cx - l.gapX - chair / 2.0f, cy},
                               {cx + l.gapX + chair / 2.0f, cy},
                               {cx, cy - l.gapY - chair / 2.0f},
                               {cx, cy + l.gapY + chair / 2.0f}};
    for (auto& s : seats) {
        r.Fill(RoundRect(s[0] - 4.5f, s[1] - 4.5f, 9, 9, 2.5f), Rgba::Hex(0x0A1A48, 230));
        r.Fill(Frame(RoundRect(s[0] - 4.5f, s[1] - 4.5f, 9, 9, 2.5f), 1), Rgba::Hex(0x3D5FA8, 200));
    }
    r.Fill(Ellipse(cx + 0.5f, cy + 1.5f, rx + 1, ry + 1), Rgba(0, 0, 10, 120));
    r.Fill(Ellipse(cx, cy, rx + 1.2f, ry + 1.2f), Vertical(cy - ry, cy + ry, kGoldLight, kGoldDark));
    r.Fill(Ellipse(cx, cy, rx, ry),
           Radial(Pt(cx, cy - 2), rx * 1.3f, Rgba::Hex(0x2C6BD8), Rgba::Hex(0x0E2C78)));
}

Raster Background(const Layout& l) {
    Raster r = CobaltFelt(240, 300, 120, 120);

    // Title bar: the logo node sits at its left, the two counters at its right.
    r.Fill(Rect(0, 0, 240, 20), Vertical(0, 20, Rgba::Hex(0x10285E), Rgba::Hex(0x050D2C)));
    r.HLine(0, 239, 19, kGoldDark);
    r.HLine(0, 239, 20, kInk);
    // A little figure before the room count, a chip before the own chips.
    r.Fill(Circle(142.5f, 7.5f, 2.2f), kIce);
    r.Fill(Intersect(Ellipse(142.5f, 14, 4, 3.6f), Rect(138, 10, 9, 4)), kIce);
    Raster chip = Chip(10, Rgba::Hex(0xC8282E));
    r.Draw(chip, 180, 5);

    // The tables list: one slot per visible cell.
    Panel(r, l.tx - 2, l.ty - 2, l.tw + 4, l.th + 4, kPanel);
    const int cellW = l.tw / l.perRow;
    for (int y = 0; y + l.cellH <= l.th; y += l.cellH)
        for (int c = 0; c < l.perRow; ++c)
            TableSlot(r, l, l.tx + c * cellW, l.ty + y);

    // The users list with faint row stripes.
    Panel(r, l.ux - 2, l.uy - 2, l.uw + 4, l.uh + 4, kPanel);
    for (int y = 0, k = 0; y + l.rowH <= l.uh; y += l.rowH, ++k)
        if (k % 2) r.FillRect(l.ux, l.uy + y, l.uw, l.rowH, Rgba::Hex(0x2A4C9C, 40));

    // The columns of the two list scroll bars, from the up arrow to the down arrow.
    for (int x : {l.tablesArrowX, l.usersArrowX})
        r.FillRect(x, l.arrowTop, 8, l.arrowBottom + 8 - l.arrowTop, Rgba::Hex(0x020818, 160));

    // The information log.
    Panel(r, l.ix - 2, l.iy - 2, l.iw + 4, l.ih + 4, Rgba::Hex(0x030920, 215));
    r.FillRect(l.usersArrowX, l.iy - 2, 8, l.ih + 4, Rgba::Hex(0x020818, 160));

    // The soft-key bar.
    r.Fill(Rect(0, 281, 240, 19), Vertical(281, 300, Rgba::Hex(0x0C2258), Rgba::Hex(0x040A22)));
    r.HLine(0, 239, 281, kGoldDark);
    r.TextCentered(120, 286, "COBALT ROOM", Rgba::Hex(0x6F8CC8));
    return r;
}

Raster Logo(bool suitsOnly) {
    Raster r(100, 16);
    int x = 2;
    if (suitsOnly) {
        const SuitKind suits[] = {kSpade, kHeart, kDiamond, kClub};
        for (int k = 0; k < 4; ++k) {
            bool red = suits[k] == kHeart || suits[k] == kDiamond;
            r.Fill(Suit(suits[k], x + 4.0f + 9 * k, 8, 8), red ? Rgba::Hex(0xFF5A5A) : kIce);
        }
        x += 38;
        r.TextOutlined(x, 3, "HOLD'EM", Vertical(3, 12, kGoldLight, kGold), kInk);
    } else {
        r.Fill(Suit(kSpade, 7, 8, 10), Vertical(2, 14, kGoldLight, kGoldDark));
        r.TextOutlined(15, 3, "COBALT", Vertical(3, 12, kGoldLight, kGold), kInk);
        r.TextOutlined(15 + Raster::TextWidth("COBALT") + 3, 3, "HOLD'EM",
                       Vertical(3, 12, Rgba::Hex(0xFFFFFF), kIce), kInk);
    }
    return r;
}

// Up and down arrows of 8 x 8 and the square they sit on.
Raster ArrowBack(bool focused) {
    Raster r(8, 8);
    Shape box = RoundRect(0, 0, 8, 8, 2);
    r.Fill(box, focused ? Vertical(0, 8, Rgba::Hex(0x3E7BE0), Rgba::Hex(0x173F94))
                        : Vertical(0, 8, Rgba::Hex(0x1C2E5E), Rgba::Hex(0x0C1838)));
    r.Fill(Frame(box, 1), focused ? kGold : Rgba::Hex(0x6A82B8));
    return r;
}

Raster ArrowMark(Direction d, Rgba colour) {
    Raster r(8, 8);
    r.Fill(Arrow(d, 1.5f, d == kUp ? 2 : 2.5f, 5, 3.5f), colour);
    return r;
}

// A round token with a person on it: the seat icons of the tables list.
Raster SeatToken(Rgba colour, bool blocked) {
    Raster r(10, 10);
    Shape disc = Circle(5, 5, 4.8f);
    r.Fill(disc, kInk);
    r.Fill(Circle(5, 5, 4.0f), Radial(Pt(4, 3.5f), 5.5f, colour.Lighter(0.45f), colour.Darker(0.25f)));
    if (blocked) {
        r.Line(Pt(3, 3), Pt(7, 7), 1.3f, kCardWhite);
        r.Line(Pt(7, 3), Pt(3, 7), 1.3f, kCardWhite);
        return r;
    }
    Rgba figure = colour.Darker(0.7f);
    r.Fill(Circle(5, 3.9f, 1.4f), figure);
    r.Fill(Intersect(Ellipse(5, 8.2f, 2.9f, 2.3f), Circle(5, 5, 4.0f)), figure);
    return r;
}

// The users list's status icon: a figure in the colour of the status, hollow for kind 0, with a heart for
// friends; as high as a row so that the figure sits in its middle.
Raster StatusIcon(Rgba colour, bool hollow, bool isFriend, int rowH) {
    Raster r(12, std::max(11, rowH));
    const float cy = r.Height() / 2.0f;
    Shape head = Circle(5.5f, cy - 2.2f, 2.2f);
    Shape body = Intersect(Ellipse(5.5f, cy + 4.2f, 4.3f, 3.6f), Rect(0, cy - 1, 12, 5.2f));
    Shape figure = Union(head, body);
    r.Fill(Moved(figure, 0.6f, 0.8f), Rgba(0, 0, 8, 150));
    if (hollow) {
        r.Fill(figure, kInk);
        r.Fill(Union(Circle(5.5f, cy - 2.2f, 1.2f),
                     Intersect(Ellipse(5.5f, cy + 4.2f, 3.2f, 2.5f), Rect(0, cy, 12, 4))),
               colour.Darker(0.35f));
        r.Fill(Frame(head, 1), colour);
        r.Fill(Frame(body, 1), colour);
    } else {
        r.Fill(figure, Vertical(cy - 5, cy + 5, colour.Lighter(0.35f), colour.Darker(0.2f)));
    }
    if (isFriend) r.Fill(Suit(kHeart, 9.5f, cy + 2.5f, 5), Rgba::Hex(0xFF6E8C));
    return r;
}

Raster BlockedIcon(int rowH) {
    Raster r(12, std::max(11, rowH));
    const float cy = r.Height() / 2.0f;
    r.Fill(Circle(5.5f, cy, 4.8f), kBlockedRed);
    r.Fill(Ring(5.5f, cy, 4.8f, 3.8f), Rgba::Hex(0x5A0810));
    r.Fill(Rect(2.5f, cy - 0.9f, 6, 1.8f), kCardWhite);
    return r;
}

// The halo under the selected table: a gold glow around the whole cell.
Raster TablesHalo(int w, int h) {
    Raster r(w, h);
    Shape box = RoundRect(1, 1, w - 2.0f, h - 2.0f, 5);
    r.Fill(box, Radial(Pt(w / 2.0f, h / 2.0f), w * 0.6f, Rgba::Hex(0xFFD36A, 70), Rgba::Hex(0xFFD36A, 20)));
    r.Fill(Frame(box, 1), kGold);
    r.Fill(Frame(RoundRect(2, 2, w - 4.0f, h - 4.0f, 4), 1), Rgba::Hex(0xFFE9A0, 90));
    return r;
}

Raster UsersHalo(int w, int h) {
    Raster r(w, h);
    r.Fill(Rect(0, 0, (float)w, (float)h),
           Horizontal(0, (float)w, Rgba::Hex(0xF0B43C, 150), Rgba::Hex(0xF0B43C, 30)));
    r.Fill(Frame(Rect(0, 0, (float)w, (float)h), 1), Rgba::Hex(0xFFD36A, 220));
    return r;
}

// One 10 x 10 cell of the info popup's frame: part 0..8 reads TL, T, TR, L, C, R, BL, B, BR.
Raster PopupPiece(int part) {
    Raster whole(30, 30);
    Shape box = RoundRect(0, 0, 30, 30, 4);
    whole.Fill(box, Rgba::Hex(0x081640, 235));
    whole.Fill(Frame(box, 1), kGold);
    whole.Fill(Frame(RoundRect(1, 1, 28, 28, 3), 1), Rgba::Hex(0x2B4C9A, 200));
    return whole.Crop((part % 3) * 10, (part / 3) * 10, 10, 10);
}

Raster SoftKey(int w, int h) {
    Raster r(w, h);
    Shape face = RoundRect(0.5f, 0.5f, w - 1.0f, h - 1.0f, 4);
    r.Fill(
        face,
        LinearStops(Pt(0, 0), Pt(0, (float)h),
                    {{0.0f, Rgba::Hex(0x3E7BE0)}, {0.5f, Rgba::Hex(0x1C4AAE)}, {1.0f, Rgba::Hex(0x0C2562)}}));
    r.Fill(Frame(face, 1), kGold);
    r.HLine(4, w - 5, 2, Rgba(255, 255, 255, 60));
    return r;
}

Raster Digit(int d) {
    Raster r(7, 10);
    r.TextOutlined(1, 0, std::string(1, (char)('0' + d)), Vertical(0, 9, kGoldLight, kAmber),
                   kInk.WithAlpha(0));
    return r;
}

Raster Coin() {
    Raster r(10, 10);
    r.Fill(Circle(5, 5, 4.8f), kGoldDark);
    r.Fill(Circle(5, 4.7f, 4.0f), Vertical(1, 9, kGoldLight, kGold));
    r.Fill(Rect(4.4f, 2.5f, 1.2f, 4.6f), kGoldDark);
    return r;
}

} // namespace

TOV_PACKAGE_ART(lobby) {
    const Layout l = ReadLayout(ctx);
    art.Put("lobby.background", Background(l), true);
    art.Put("lobby.logo", Logo(false));
    art.Put("lobby.logo.suits", Logo(true));

    art.Put("lobby.arrow.back.focused", ArrowBack(true));
    art.Put("lobby.arrow.back", ArrowBack(false));
    art.Put("lobby.arrow.up.focused", ArrowMark(kUp, kGoldLight));
    art.Put("lobby.arrow.down.focused", ArrowMark(kDown, kGoldLight));
    art.Put("lobby.arrow.up", ArrowMark(kUp, kIce));
    art.Put("lobby.arrow.down", ArrowMark(kDown, kIce));
    art.Put("lobby.arrow.up.off", ArrowMark(kUp, Rgba::Hex(0x3C4E78)));
    art.Put("lobby.arrow.down.off", ArrowMark(kDown, Rgba::Hex(0x3C4E78)));

    art.Put("lobby.seat.own", SeatToken(kGold, false));
    art.Put("lobby.seat.own.kind0", SeatToken(kAmber.Darker(0.1f), false));
    art.Put("lobby.seat.other", SeatToken(kIce, false));
    art.Put("lobby.seat.other.kind0", SeatToken(Rgba::Hex(0x5FD0C8), false));
    art.Put("lobby.seat.blocked", SeatToken(kBlockedRed, true));

    const Rgba status[3] = {kIdleBlue, kSeatedAmber, kPlayingGreen};
    const char* names[3] = {"idle", "seated", "playing"};
    for (int s = 0; s < 3; ++s)
        for (int kind = 0; kind < 2; ++kind)
            for (int f = 0; f < 2; ++f) {
                std::string name = std::string("lobby.user.") + names[s] + ".kind" + std::to_string(kind) +
                                   (f ? ".friend" : "");
                art.Put(name, StatusIcon(status[s], kind == 0, f == 1, l.rowH));
            }
    art.Put("lobby.user.blocked", BlockedIcon(l.rowH));

    art.Put("lobby.halo.tables", TablesHalo(l.tw / l.perRow, l.cellH));
    art.Put("lobby.halo.users", UsersHalo(l.uw, l.rowH));
    const char* parts[9] = {"tl", "top", "tr", "left", "centre", "right", "bl", "bottom", "br"};
    for (int p = 0; p < 9; ++p)
        art.Put(std::string("lobby.popup.") + parts[p], PopupPiece(p));

    art.Put("lobby.key", SoftKey(64, 18));
    art.Put("lobby.key.small", SoftKey(56, 16));
    for (int d = 0; d < 10; ++d)
        art.Put("lobby.digit." + std::to_string(d), Digit(d));
    art.Put("lobby.coin", Coin());
    art.Put("lobby.chip", Chip(10, Rgba::Hex(0xC8282E)));
}
