#pragma once
#include <vector>

#include "kwlparser.h"
#include "tovapi.h"
#include "tovstring.h"
#include "tovtypes.h"

class TOVFont;
class TOVImage;

// Lays a page of the markup out for a width: runs of text that wrap at word ends, line breaks, colours,
// preformatted blocks, images, rules, links and simple tables. Values the page asks for come from the host
// of the layout (the page view), which asks its observers.
//
// The markup: <br>, <p>, <hr>, <font color=N>, <pre [color=N]>, <a href=...>, <img src=... | imgpath=...>,
// <table [cellspacing=N] [colwidth=A%,B%...]>, <tr>, <td>, <value name=X> (the page asks for X), and
// <insert X=template> (the page asks for the attribute X; the answer is markup). Colours are decimal
// numbers (16777088 = 0xFFFF80). An attribute value "$X" is the value X the page asks for.
class TOV_API KWLLayout {
public:
    enum { kMaxItems = 20000, kMaxDepth = 3, kNoColour = -1 };

    class Host {
    public:
        virtual int RequestName(const TOVString& name, TOVString* value) = 0;         // 1: answered
        virtual int RequestAttribute(const TOVString& name, TOVString* value) = 0;    // 1: rewritten
        virtual TOVImage* LoadPageImage(const TOVString& path, int fromTemplate) = 0; // borrowed, or NULL
        virtual TOVFont* GetPageFont(int which) = 0; // 0 text, 1 links, 2 preformatted
        virtual ~Host() {}
    };

    struct Item {
        enum { Text = 0, Image = 1, Rule = 2 };
        int kind = Text;
        int x = 0, y = 0, w = 0, h = 0;
        TOVString text;
        long colour = kNoColour; // 0xRRGGBB from the markup, or none
        int font = 0;
        int link = -1;
        TOVImage* image = nullptr;
    };
    struct Link {
        TOVString href;
        int top = 0, bottom = 0; // the lines it covers
    };

    // Lays the markup out; the items and links are replaced.
    void Run(const TOVString& markup, int width, Host* host);

    std::vector<Item> items;
    std::vector<Link> links;
    int height = 0;

private:
    struct State {
        long colour = kNoColour;
        int pre = 0;
        int link = -1;
    };
    void Tokens(const std::vector<KWLParser::Token>& tokens, int depth);
    // A tag goes to the handler of its name; each handler gets whether it opens or closes.
    void Tag(const KWLParser::Token& t, int depth);
    void OnBreak(const KWLParser::Token& t, bool open, int depth);
    void OnParagraph(const KWLParser::Token& t, bool open, int depth);
    void OnFont(const KWLParser::Token& t, bool open, int depth); // font and pre
    void OnLink(const KWLParser::Token& t, bool open, int depth);
    void OnRule(const KWLParser::Token& t, bool open, int depth);
    void OnImage(const KWLParser::Token& t, bool open, int depth);
    void OnValue(const KWLParser::Token& t, bool open, int depth);
    void OnInsert(const KWLParser::Token& t, bool open, int depth);
    void OnTable(const KWLParser::Token& t, bool open, int depth);
    void OnRow(const KWLParser::Token& t, bool open, int depth);
    void OnCell(const KWLParser::Token& t, bool open, int depth);
    // Markup a page value or template answered with, laid out one level deeper.
    void LayOutInner(const TOVString& markup, int depth);
    // The column widths of colwidth="A,B,...", percents of the width (at most 16).
    void ReadColumns(const TOVString& percents);
    void Words(const TOVString& text);
    void Place(const TOVString& word, int spaceBefore);
    void PlaceRun(const TOVString& text, int w, int font);
    void Break();
    void Newline();
    TOVPoint Measure(const TOVString& text, int font);
    int LineHeightOf(int font);
    int CurrentFont() const { return state.link >= 0 ? 1 : (state.pre ? 2 : 0); }
    TOVString Resolve(const TOVString& value);
    void Push(const Item& it);

    Host* host = nullptr;
    int width = 0;
    int left = 0, right = 0; // the region text flows in (a table cell, or the whole width)
    int x = 0, y = 0;        // pen: left of the next unit, top of the line
    int lineH = 0;           // the highest thing on the line so far
    int pendingSpace = 0;
    State state;
    std::vector<State> stack;
    // Table: column edges and the row being laid out.
    int inTable = 0, rowTop = 0, rowBottom = 0, cell = -1, spacing = 0;
    std::vector<int> columns; // widths in pixels
};
