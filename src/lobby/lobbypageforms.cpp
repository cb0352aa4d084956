/*
 * Three page windows on one page base: about, rank or help, and server pages. Each opens its page
 * through the base and overrides Answer, which fills in the names a page asks for: the version
 * text, rank table cells, the image folder or text colours. The rank and help form starts with
 * mode 0, for which OpenModePage opens nothing, so its mode must be set first; its rank cells also
 * need the lobby pointer.
 */
#include "lobbypageforms.h"

#include <new>

#include "appdata.h"
#include "pagerequest.h"
#include "pageview.h"
#include "roomuser.h"
#include "tovcanvas.h"
#include "tovtextutil.h"

namespace {

const PageFormBase::Look kAboutLook = {8, -170, 212, 100, 7, 15, 34, 0, 1};
const PageFormBase::Look kRankHelpLook = {0, 0, 212, 100, 7, 15, 34, 0, 0};
const int kServerPageWidth = 212, kServerPageHeight = 114, kServerPageStyle = 7;
const int kServerPageDx = 15, kServerPageDy = 20;

// The cell name's first units, or the whole name when shorter.
int Starts(const TOVString& name, const char16_t* prefix) {
    const TOVString p(prefix);
    // A name shorter than the prefix does not match: "wee" fails against "week".
    return name.GetLength() >= p.GetLength() && name.Left(p.GetLength()) == p;
}

} // namespace

// ---- about

AboutForm* AboutForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame) {
    return new (std::nothrow) AboutForm(engine, frame);
}

AboutForm::AboutForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
    : PageFormBase(engine, frame, kAnchor, kAboutLook, {{kCloseKey1, kCloseKey2}, 0, kCloseMs}),
      lobby(nullptr) {}

int AboutForm::InitForm() {
    PageFormBase::InitForm();
    TakePageView();
    // The page is clipped to the node around the anchor: position 10, 20 and size 200, 100 give
    // the rectangle 10, 20, 210, 120. Without that node the clip is not set here.
    if (DUVUCNode* area = anchor ? anchor->GetParent() : nullptr) {
        const TOVPoint at = area->GetPos(), size = area->GetSize();
        clip = TOVRect(at.x, at.y, at.x + size.x, at.y + size.y);
    }
    return 0;
}

int AboutForm::OpenAboutPage() {
    return loaded ? 0 : OpenPage(GamePage(AppData::kPageAbout));
}

void AboutForm::Draw() {
    Paint();
    if (firstChild && visible) firstChild->Draw();
    if (next) next->Draw();
    TOVCanvas* canvas = appData ? appData->canvas : nullptr;
    if (!IsPageLoaded() || !canvas) return;
    // The page is painted after the next form, so it lies over it. The canvas is shared, so its
    // clip must be put back or later drawing would be cut to the page area.
    const TOVRect saved = canvas->GetClipRect();
    canvas->SetClipRect(clip);
    pageView->Paint();
    canvas->SetClipRect(saved);
}

TOVString AboutForm::VersionText(int dataVersion) {
    // The high 16 bits are the major number and the low 16 the minor, padded to two digits:
    // 0x00010005 gives 1.05 and 0x0001000C gives 1.12. Unsigned arithmetic keeps a set top bit
    // from making the major number negative.
    const unsigned v = (unsigned)dataVersion;
    const unsigned minor = v & 0xFFFF;
    return TOVString(v >> 16, 1) + u"." + (minor < 10 ? u"0" : u"") + TOVString(minor, 1);
}

void AboutForm::Answer(TOVStrings& values) {
    if (appData && values[0] == TOVString(u"version")) values[0] = VersionText(appData->dataVersion);
}

// ---- rank and help

LobbyRankHelpPageForm* LobbyRankHelpPageForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame) {
    return new (std::nothrow) LobbyRankHelpPageForm(engine, frame);
}

LobbyRankHelpPageForm::LobbyRankHelpPageForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
    : PageFormBase(engine, frame, kAnchor, kRankHelpLook, {{kCloseKey1, kCloseKey2}, 0, kCloseMs}), mode(0),
      lobby(nullptr) {}

int LobbyRankHelpPageForm::OpenModePage() {
    if (!appData || !TakePageView()) return 0;
    if (mode == kRankMode) {
        SetNodeVisible(kRankTitle, 1);
        return OpenPage(appData->pagePaths[AppData::kPageLobbyRank]);
    }
    if (mode == kHelpMode) {
        SetNodeVisible(kHelpTitle, 1);
        return OpenPage(appData->pagePaths[AppData::kPageHelp]);
    }
    return 0;
}

int LobbyRankHelpPageForm::ReloadPage() {
    if (!IsPageLoaded() || mode != kRankMode) return 0;
    LoadFile(appData->pagePaths[AppData::kPageLobbyRank]);
    return 1;
}

TOVString LobbyRankHelpPageForm::FitCell(const TOVString& text, int percent) {
    if (!appData || !pageView) return text;
    // The percentage is the column's share of the view: 200 wide at 60 percent leaves 200 * 60 /
    // 100 - 12 = 108 for the text.
    const int width = pageView->GetViewSize().x * percent / 100 - 12;
    TOVString out;
    if (appData->FitTextToWidth(out, text, width, nullptr)) out += u"...";
    return out;
}

TOVString LobbyRankHelpPageForm::RankCell(const TOVString& name, int* known) {
    *known = 1;
    // These column widths match the 60 and 40 passed to FitCell below; change them together.
    if (name == TOVString(u"table")) return TOVString(u"<table border=0 cellspacing=-9 colwidth=60%,40%>");
    static const char16_t* const kTables[3] = {u"week", u"mont", u"tota"};
    // Matched as prefixes, so "monthname3" is found by "monthnam", and its last character gives
    // the row.
    static const char16_t* const kNames[3] = {u"weekname", u"monthnam", u"totalnam"};
    static const char16_t* const kCash[3] = {u"weekcash", u"monthcas", u"totalcas"};
    int table = -1;
    for (int i = 0; i < 3; ++i)
        if (Starts(name, kTables[i])) table = i;
    if (table < 0) {
        *known = 0;
        return name;
    }
    const int nameColumn = Starts(name, kNames[table]);
    const int cashColumn = Starts(name, kCash[table]);
    const TOVString digit = name.Right(1);
    const int row = TOVTextUtil::Atoi(digit.Text()); // a non-digit reads 0
    RoomUser* own = lobby ? lobby->GetOwnUser() : nullptr;
    TOVString text;
    if (row >= 1 && row <= 5 && lobby && (nameColumn || cashColumn)) {
        // The lobby keeps five entries per table in one run: week 0..4, month 5..9, total 10..14.
        // Month row 3 is therefore entry 2 + 5 = 7.
        const int at = row - 1 + table * 5;
        text = nameColumn ? TOVString(row, 1) + u". " + lobby->GetRankName(at) : lobby->GetRankScore(at);
    } else if (row == 6 && own && (nameColumn || cashColumn)) {
        // Row 6 is the player's own line, taken from the user record instead of the lobby's rank
        // lists.
        const int ranks[3] = {own->weekRank, own->monthRank, own->totalRank};
        int cash = table == 0 ? own->weekCash : table == 1 ? own->monthCash : own->totalCash;
        if (cash > kCashLimit) cash = kCashLimit;
        if (cash < -kCashLimit) cash = -kCashLimit;
        text = nameColumn ? TOVString(ranks[table], 1) + u". " + own->name : TOVString(cash, 1);
    }
    // Other rows, or a name that is neither column, leave the text empty; the cell is still
    // answered, as an empty pre element.
    if (text.GetLength() > 0) text = FitCell(text, nameColumn ? 60 : 40);
    return (row == 6 ? TOVString(u"<pre color=16777088>") : TOVString(u"<pre>")) + text + u"</pre>";
}

void LobbyRankHelpPageForm::Answer(TOVStrings& values) {
    if (mode == kHelpMode) {
        if (!PageRequest::IsAttribute(&values, u"imgpath") || !appData) return;
        // The value is itself the format template, so it is copied before Format overwrites it.
        TOVString templ = values[0];
        values[0].Format(templ.Text(), appData->dataFolder);
        return;
    }
    if (mode != kRankMode) return;
    int known = 0;
    TOVString cell = RankCell(values[0], &known);
    // An unknown name stays in place unanswered.
    if (known) values[0] = cell;
}

// ---- server pages

ServerPageForm* ServerPageForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame, int x, int y) {
    const Look look = {x, y, kServerPageWidth, kServerPageHeight, kServerPageStyle, kServerPageDx, kServerPageDy, 0, 1};
    return new (std::nothrow) ServerPageForm(engine, frame, look);
}

// The lobby's command handler brings the soft keys back on the same ids.
ServerPageForm::ServerPageForm(DUVUWSEngine* engine, DUVUWSFrame* frame, const Look& look)
    : PageFormBase(engine, frame, kAnchor, look, {{kCloseKey1, kCloseKey2}, 0, kCloseMs}) {}

int ServerPageForm::InitForm() {
    PageFormBase::InitForm();
    OpenNewPage(GamePage(AppData::kPageLoading));
    return 0;
}

int ServerPageForm::Reload() {
    // A loaded page is not enough: with an empty address, as when just the loading page has been
    // opened, nothing is loaded and 0 is returned.
    if (!IsPageLoaded() || pageAddress.GetLength() == 0) return 0;
    LoadAddress();
    return 1;
}

void ServerPageForm::Answer(TOVStrings& values) {
    // The colour is added after the name, whereas the other two forms replace the name with the
    // answer.
    if (values[0] == TOVString(u"TEXT_COLOR1")) values.Add(TOVString(kTextColor1, 1));
    else if (values[0] == TOVString(u"TEXT_COLOR2")) values.Add(TOVString(kTextColor2, 1));
}
