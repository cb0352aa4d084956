/*
 * Turns the line-based source of a UI package into one block of bytes. Compile feeds the source
 * line by line to a Compiler, which splits each line into tokens and lets the first word pick the
 * handler. Fonts and images are encoded as soon as their line is read, while texts and frames stay
 * as structures until Finish writes the header and the sections. The chosen language, the newest
 * frame and the first error carry over from line to line, so the order of lines matters. The first
 * failure ends the run.
 */
#include "uwpcompiler.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "tovutf8.h"

namespace {

// Marks a colour that was not given. Colour() accepts nothing above 0xFFFFFF, so no colour from a
// source can equal it.
const uint32_t kNone = 0xFFFFFFFFu;

// These numbers are written into the package as they stand, so renumbering changes the output
// format. Form comes only from a frame line; the other kinds come from the word table in Line.
enum Kind {
    Plain = 0,
    Form = 1,
    Key = 2,
    Label = 3,
    Panel = 4,
    Bar = 5,
    Edit = 6,
    Menu = 7,
    Item = 8,
    Image = 9
};

// One element of a frame, written field by field in Finish. The meaning of extra depends on the
// kind: a bar keeps max, body, pos and step there in that order, an edit its maxlen and numeric
// mark, a menu its line value, and a label its alignment and wrap mark.
struct Node {
    int kind = Plain, parent = -1, id = 0, x = 0, y = 0, w = 0, h = 0, textNo = 0;
    uint32_t bg = kNone, fg = kNone, border = kNone, focus = kNone, imageKey = 0;
    int font = 0;
    uint32_t flags = 0;
    int extra[4] = {0, 0, 0, 0};
    std::u16string caption;
};

// nodes[0] is the frame's own Form node, and the other nodes follow in source order. indents runs
// parallel to nodes, so both must grow together; it serves only to find parents and is not written
// out.
struct Frame {
    int typeId = 0;
    std::vector<Node> nodes;
    std::vector<int> indents;
};

class Writer {
public:
    std::vector<unsigned char> out;
    // Lowest byte first, whatever the host's byte order: 0x11223344 becomes 44 33 22 11.
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back((unsigned char)(v >> (8 * i)));
    }
    void I32(int v) { U32((uint32_t)v); }
    void U16(uint16_t v) {
        out.push_back((unsigned char)v);
        out.push_back((unsigned char)(v >> 8));
    }
    // The length counts UTF-16 units, not bytes or characters, and leaves out the padding. Three
    // units give 4 bytes of length, 6 of text and 2 zeros, 12 in all.
    void Str(const std::u16string& s) {
        U32((uint32_t)s.size());
        for (char16_t c : s)
            U16((uint16_t)c);
        Pad();
    }
    // Aligns to four bytes counted from the start of this writer. Section bodies are built in
    // writers of their own, so they end on a multiple of four and can be joined without further
    // padding.
    void Pad() {
        while (out.size() % 4)
            out.push_back(0);
    }
};

// 5 x 7 digit shapes, one row per entry, the top bit of five on the left.
const unsigned char kDigits[10][7] = {{14, 17, 19, 21, 25, 17, 14}, {4, 12, 4, 4, 4, 4, 14},
                                      {14, 17, 1, 2, 4, 8, 31},     {31, 2, 4, 2, 1, 17, 14},
                                      {2, 6, 10, 18, 31, 2, 2},     {31, 16, 30, 1, 1, 17, 14},
                                      {6, 8, 16, 30, 17, 17, 14},   {31, 1, 2, 4, 8, 8, 8},
                                      {14, 17, 17, 14, 17, 17, 14}, {14, 17, 17, 15, 1, 2, 12}};

// Drops the low bits of each channel without rounding: 0xFF8000 gives red 31, green 32 and blue 0,
// which pack to 0xFC00.
uint16_t To565(uint32_t rgb) {
    return (uint16_t)((((rgb >> 16) & 0xFF) >> 3) << 11 | (((rgb >> 8) & 0xFF) >> 2) << 5 |
                      ((rgb & 0xFF) >> 3));
}

// Damaged bytes of a source read as one replacement character each.
std::u16string Utf8To16(const std::string& s) {
    std::u16string r;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data());
    for (size_t i = 0; i < s.size();) {
        unsigned cp = 0xFFFD;
        int used = tovutf8::Decode(p + i, s.size() - i, &cp);
        // Decode returning 0 would leave i where it is, so the step over the damaged bytes comes
        // from IllFormedLength instead.
        if (!used) used = tovutf8::IllFormedLength(p + i, s.size() - i);
        unsigned short units[2];
        // A code point above 0xFFFF needs a surrogate pair, hence room for two units.
        const int k = tovutf8::ToUtf16(cp, units);
        r.append(units, units + k);
        i += (size_t)used;
    }
    return r;
}

class Compiler {
public:
    Compiler(const std::string& n, const UwpCompiler::ArtSource& a) : name(n), art(a) {}

    bool Line(const std::string& raw, int lineNo) {
        // Set before anything can fail, because Fail puts this number into the message. Errors
        // from Finish therefore carry the number of the last line read.
        line = lineNo;
        size_t indent = 0;
        while (indent < raw.size() && raw[indent] == ' ')
            ++indent;
        // Nesting is measured in spaces, so a tab would make the depth ambiguous. Only a tab right
        // after the leading spaces is caught here; further on it counts as part of a word.
        if (indent < raw.size() && raw[indent] == '\t') return Fail("tabs are not allowed for indentation");
        if (!Tokenize(raw.substr(indent))) return false;
        // Blank lines and lines with only a comment end here, whatever their indentation, and do
        // not affect the nesting.
        if (tokens.empty()) return true;
        const std::string& cmd = tokens[0].text;
        if (cmd == "package") return PackageLine();
        if (cmd == "font") return FontLine();
        if (cmd == "language") return LanguageLine();
        if (cmd == "text") return TextLine();
        if (cmd == "image") return ImageLine();
        if (cmd == "frame") return FrameLine((int)indent);
        static const std::map<std::string, int> kinds = {
            {"plain", Plain}, {"image-node", Image}, {"mark", Image}, {"key", Key},   {"label", Label},
            {"panel", Panel}, {"bar", Bar},          {"edit", Edit},  {"menu", Menu}, {"item", Item}};
        auto k = kinds.find(cmd);
        if (k == kinds.end()) return Fail("unknown word '" + cmd + "'");
        return NodeLine(k->second, (int)indent);
    }

    // Both checks come before anything is written to r, so a failed call leaves it untouched.
    bool Finish(UwpCompiler::Result* r) {
        if (packageName.empty()) return Fail("no package line");
        if (frames.empty()) return Fail("no frame");
        Writer w;
        w.out = {'U', 'W', 'P', '1'};
        // Must match the number of Section calls below. Texts count once per language, not once
        // per text.
        uint32_t sections = (uint32_t)(fonts.size() + texts.size() + images.size() + frames.size());
        w.U32(sections);
        for (auto& f : fonts)
            Section(w, "FONT", f);
        // The maps make this order independent of the source: languages, text numbers and image
        // keys come out ascending, whereas fonts and frames keep their source order.
        for (auto& t : texts) {
            Writer s;
            s.I32(t.first);
            s.U32((uint32_t)t.second.size());
            for (auto& e : t.second) {
                s.I32(e.first);
                s.Str(e.second);
            }
            Section(w, "TEXT", s.out);
        }
        for (auto& i : images)
            Section(w, "IMAG", i.second);
        // The root comes first with parent -1, and each other node names a parent with a lower
        // index, so a reader meets parents before their children.
        for (auto& f : frames) {
            Writer s;
            s.I32(f.typeId);
            s.U32((uint32_t)f.nodes.size());
            for (auto& n : f.nodes) {
                s.I32(n.kind);
                s.I32(n.parent);
                s.I32(n.id);
                s.I32(n.x);
                s.I32(n.y);
                s.I32(n.w);
                s.I32(n.h);
                s.I32(n.textNo);
                s.U32(n.bg);
                s.U32(n.fg);
                s.U32(n.border);
                s.U32(n.focus);
                s.U32(n.imageKey);
                s.I32(n.font);
                s.U32(n.flags);
                for (int e : n.extra)
                    s.I32(e);
                s.Str(n.caption);
            }
            Section(w, "FRAM", s.out);
        }
        r->bytes = w.out;
        r->packageName = packageName;
        r->frames = (int)frames.size();
        return true;
    }

    std::string error;

private:
    // quoted keeps "5" in quotes apart from the bare number 5, and a quoted art apart from the
    // keyword.
    struct Token {
        std::string text;
        bool quoted;
    };

    // Keeps only the first message, so a later failure cannot hide the cause. It returns false so
    // that callers can report and leave in one statement.
    bool Fail(const std::string& what) {
        if (error.empty()) error = name + ":" + std::to_string(line) + ": " + what;
        return false;
    }

    bool Tokenize(const std::string& s) {
        tokens.clear();
        size_t i = 0;
        while (i < s.size()) {
            // Skipping the carriage return lets sources with Windows line ends through, since
            // getline removes only the line feed.
            if (s[i] == ' ' || s[i] == '\r') {
                ++i;
                continue;
            }
            // A # starts a comment only where a token could begin. Inside a word such as a#b, or
            // inside quotes, it is an ordinary character.
            if (s[i] == '#') break;
            if (s[i] == '"') {
                std::string t;
                ++i;
                bool closed = false;
                while (i < s.size()) {
                    char c = s[i++];
                    if (c == '"') {
                        closed = true;
                        break;
                    }
                    if (c == '\\' && i < s.size()) {
                        char e = s[i++];
                        t += e == 'n' ? '\n' : e;
                    } else {
                        t += c;
                    }
                }
                if (!closed) return Fail("unterminated text");
                tokens.push_back({t, true});
                continue;
            }
            // A quote in the middle of a word does not open a text, so quoted texts need a space
            // before them when they follow a word.
            size_t j = i;
            while (j < s.size() && s[j] != ' ' && s[j] != '\r')
                ++j;
            tokens.push_back({s.substr(i, j - i), false});
            i = j;
        }
        return true;
    }

    // Reads the token at index at and leaves v alone on failure. A missing token fails here too,
    // which is why callers can pass ++i without checking the end of the line first.
    bool Number(size_t at, long long* v, long long lo, long long hi) {
        if (at >= tokens.size() || tokens[at].quoted) return Fail("a number is missing");
        const std::string& t = tokens[at].text;
        char* end = nullptr;
        // Base 0 follows the C prefixes: 0x1F is 31 and 010 is 8. A value too large for long long
        // is clamped to its limit, which then fails the range check.
        long long n = std::strtoll(t.c_str(), &end, 0);
        if (t.empty() || *end) return Fail("'" + t + "' is not a number");
        if (n < lo || n > hi) return Fail("'" + t + "' is out of range");
        *v = n;
        return true;
    }
    // The default range suits positions and sizes; ids and counts pass wider limits of their own.
    bool Int(size_t at, int* v, long long lo = -0x7FFF, long long hi = 0x7FFF) {
        long long n;
        if (!Number(at, &n, lo, hi)) return false;
        *v = (int)n;
        return true;
    }
    bool U32(size_t at, uint32_t* v) {
        long long n;
        if (!Number(at, &n, 0, 0xFFFFFFFFll)) return false;
        *v = (uint32_t)n;
        return true;
    }
    bool Colour(size_t at, uint32_t* v) {
        long long n;
        if (!Number(at, &n, 0, 0xFFFFFF)) return false;
        *v = (uint32_t)n;
        return true;
    }
    bool Quoted(size_t at, std::string* out) {
        if (at >= tokens.size() || !tokens[at].quoted) return Fail("a quoted text is missing");
        *out = tokens[at].text;
        return true;
    }

    bool PackageLine() {
        // An empty quoted name gets through this line but leaves packageName empty, so Finish then
        // reports that there is no package line.
        if (!packageName.empty()) return Fail("a second package line");
        return Quoted(1, &packageName) && End(2);
    }
    // Refuses leftover tokens, so a misspelt or surplus word is reported instead of ignored.
    bool End(size_t at) { return at >= tokens.size() ? true : Fail("unexpected '" + tokens[at].text + "'"); }

    bool FontLine() {
        uint32_t key, colour;
        std::string file;
        if (!U32(1, &key) || !Quoted(2, &file) || !Colour(3, &colour) || !End(4)) return false;
        if (file.empty()) return Fail("empty font file name");
        // The source gives key, file, colour; the package gets key, colour, file, so the
        // fixed-size fields stand before the text of varying length.
        Writer s;
        s.U32(key);
        s.U32(colour);
        s.Str(Utf8To16(file));
        fonts.push_back(s.out);
        return true;
    }
    // Holds for the text lines after it until the next language line. Text lines before the first
    // one belong to language 1.
    bool LanguageLine() { return Int(1, &language, 0, 255) && End(2); }
    bool TextLine() {
        int number;
        std::string t;
        if (!Int(1, &number, 0, 0x7FFFFFFF) || !Quoted(2, &t) || !End(3)) return false;
        // Numbers need to be unique only within one language; the same number in another language
        // is how a translation is given.
        if (texts[language].count(number)) return Fail("text " + std::to_string(number) + " given twice");
        std::u16string u = Utf8To16(t);
        for (char16_t c : u)
            if (c == 0) return Fail("a text may not hold a zero character");
        texts[language][number] = u;
        return true;
    }

    bool ImageLine() {
        uint32_t key;
        int w, h;
        if (!U32(1, &key)) return false;
        if (images.count(key)) return Fail("image key given twice");
        // The key is already checked for duplicates at this point, which covers both kinds of
        // image line. StoreImage itself would silently replace an earlier picture.
        if (tokens.size() > 2 && tokens[2].text == "art" && !tokens[2].quoted) return ArtImage(key);
        if (!Int(2, &w, 1, 2048) || !Int(3, &h, 1, 2048)) return false;
        std::vector<uint16_t> px((size_t)w * h, 0);
        // Pixels start out transparent, and put makes each one it touches opaque. What no shape
        // covers stays see-through.
        std::vector<unsigned char> alpha((size_t)w * h, 0);
        uint32_t colour = 0xFFFFFF;
        auto put = [&](int x, int y, uint32_t c) {
            // Clipping here lets the shapes below run past the edges, as a digit does in a picture
            // smaller than 5 x 7.
            if (x < 0 || y < 0 || x >= w || y >= h) return;
            px[(size_t)y * w + x] = To565(c);
            alpha[(size_t)y * w + x] = 255;
        };
        // The drawing colour holds for every shape of the line, wherever it is given.
        for (size_t i = 4; i + 1 < tokens.size(); ++i)
            if (tokens[i].text == "color" && !Colour(i + 1, &colour)) return false;
        // Shapes are drawn in the order of the words, later ones over earlier ones, so a fill
        // after a digit hides the digit.
        for (size_t i = 4; i < tokens.size(); ++i) {
            const std::string& a = tokens[i].text;
            uint32_t c;
            // The scan above has already taken the value, so it is only stepped over here.
            if (a == "color") {
                ++i;
            } else if (a == "fill") {
                if (!Colour(++i, &c)) return false;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        put(x, y, c);
            } else if (a == "border") {
                if (!Colour(++i, &c)) return false;
                for (int x = 0; x < w; ++x)
                    put(x, 0, c), put(x, h - 1, c);
                for (int y = 0; y < h; ++y)
                    put(0, y, c), put(w - 1, y, c);
            } else if (a == "digit") {
                int d;
                if (!Int(++i, &d, 0, 9)) return false;
                // The largest whole scale that leaves some margin around the 5 x 7 shape. A 24 x
                // 32 picture gives min(4, 4) = 4, a digit of 20 x 28 pixels and an offset of 2 on
                // both axes.
                int s = std::min(w / 6, h / 8);
                if (s < 1) s = 1;
                int ox = (w - 5 * s) / 2, oy = (h - 7 * s) / 2;
                for (int r = 0; r < 7; ++r)
                    for (int b = 0; b < 5; ++b)
                        if (kDigits[d][r] & (16 >> b))
                            for (int yy = 0; yy < s; ++yy)
                                for (int xx = 0; xx < s; ++xx)
                                    put(ox + b * s + xx, oy + r * s + yy, colour);
            } else if (a == "arrow") {
                if (i + 1 >= tokens.size()) return Fail("arrow needs up, down, left or right");
                std::string dir = tokens[++i].text;
                if (dir != "up" && dir != "down" && dir != "left" && dir != "right")
                    return Fail("arrow needs up, down, left or right");
                bool vertical = dir == "up" || dir == "down";
                // k runs along the arrow's direction and t across it, so one loop serves all four
                // directions; only the order of the arguments to put changes.
                int len = vertical ? h : w, span = vertical ? w : h;
                for (int k = 0; k < len; ++k) {
                    // A triangle: narrow at the tip, full width at the base.
                    int from = dir == "up" || dir == "left" ? k : len - 1 - k;
                    // For an up arrow 9 wide and 5 high, row 0 has half 0 and paints column 4
                    // alone; row 4 has half 36 / 10 = 3 and paints columns 1 to 7.
                    int half = (span * from) / (2 * len);
                    for (int t = span / 2 - half; t <= (span - 1) / 2 + half; ++t)
                        vertical ? put(t, k, colour) : put(k, t, colour);
                }
            } else {
                return Fail("unknown image word '" + a + "'");
            }
        }
        bool opaque = true;
        for (unsigned char a : alpha)
            opaque = opaque && a == 255;
        // A fully covered picture needs no alpha plane; StoreImage takes the empty vector as
        // opaque and leaves the plane out.
        if (opaque) alpha.clear();
        StoreImage(key, w, h, px, alpha);
        return true;
    }

    // "image KEY art NAME": a picture that an art generator drew.
    bool ArtImage(uint32_t key) {
        std::string artName;
        if (!Quoted(3, &artName) || !End(4)) return false;
        UwpCompiler::Art a;
        // art is empty when Compile was called without a source of pictures; calling it then would
        // throw.
        if (!art || !art(artName, &a)) return Fail("no art named '" + artName + "'");
        // A negative size makes this product meaningless, but the condition below tests the bounds
        // before it compares n. StoreImage writes the vectors whole, so their lengths have to
        // agree with the width and height in front of them.
        const size_t n = (size_t)a.width * (size_t)a.height;
        if (a.width < 1 || a.height < 1 || a.width > 2048 || a.height > 2048 || a.pixels.size() != n ||
            (!a.alpha.empty() && a.alpha.size() != n))
            return Fail("art '" + artName + "' has a bad size");
        StoreImage(key, a.width, a.height, a.pixels, a.alpha);
        return true;
    }

    // An empty alpha: every pixel opaque.
    void StoreImage(uint32_t key, int w, int h, const std::vector<uint16_t>& px,
                    const std::vector<unsigned char>& alpha) {
        // Padding after the pixels puts the alpha plane on a multiple of four. A 3 x 3 picture
        // with alpha takes 16 bytes of header, 18 + 2 of pixels and 9 + 3 of alpha, 48 in all.
        Writer s;
        s.U32(key);
        s.I32(w);
        s.I32(h);
        s.U32(alpha.empty() ? 0 : 1);
        for (uint16_t p : px)
            s.U16(p);
        s.Pad();
        if (!alpha.empty()) {
            s.out.insert(s.out.end(), alpha.begin(), alpha.end());
            s.Pad();
        }
        images[key] = s.out;
    }

    bool FrameLine(int indent) {
        if (indent != 0) return Fail("a frame line is not indented");
        Frame f;
        Node n;
        n.kind = Form;
        if (!Int(1, &f.typeId, -0x7FFFFFFFll, 0x7FFFFFFF)) return false;
        // The type id serves as the root node's id as well.
        n.id = f.typeId;
        if (!Int(2, &n.x) || !Int(3, &n.y) || !Int(4, &n.w, 0) || !Int(5, &n.h, 0)) return false;
        if (!Attributes(&n, 6)) return false;
        f.nodes.push_back(n);
        f.indents.push_back(0);
        // Stored only once the whole line has proved valid. From here on, node lines attach to
        // this frame until the next frame line.
        frames.push_back(f);
        return true;
    }

    bool NodeLine(int kind, int indent) {
        if (frames.empty()) return Fail("a node before any frame");
        Frame& f = frames.back();
        if (indent == 0) return Fail("a node must be indented below its frame");
        Node n;
        // Must be set before Attributes runs, which accepts some words only for certain kinds.
        n.kind = kind;
        if (!Int(1, &n.id, -0x7FFFFFFFll, 0x7FFFFFFF)) return false;
        size_t at = 2;
        // An item line has no position or size, so its attributes begin right after the id.
        if (kind != Item) {
            if (!Int(2, &n.x) || !Int(3, &n.y) || !Int(4, &n.w, 0) || !Int(5, &n.h, 0)) return false;
            at = 6;
        }
        if (!Attributes(&n, at)) return false;
        // The parent is the nearest line above with less indentation.
        int parent = -1;
        // The root has indentation 0 and this node has more, so the search finds a parent at the
        // latest there and the index below is valid. After lines indented 0, 2, 4 and 2, a line
        // indented 4 belongs to the last one.
        for (int i = (int)f.nodes.size() - 1; i >= 0; --i)
            if (f.indents[(size_t)i] < indent) {
                parent = i;
                break;
            }
        n.parent = parent;
        int pk = f.nodes[(size_t)parent].kind;
        if (kind == Item && pk != Menu) return Fail("an item belongs in a menu");
        if (pk == Menu && kind != Item) return Fail("a menu holds only items");
        if (pk == Item && kind != Menu) return Fail("an item holds only a sub-menu");
        // An item takes the width of its menu, so the menu's own width must be final by now; x, y
        // and h stay 0.
        if (kind == Item) n.w = f.nodes[(size_t)parent].w;
        // The root counts too, so a frame holds at most 4095 nodes below it.
        if (f.nodes.size() >= 4096) return Fail("too many nodes in one frame");
        f.nodes.push_back(n);
        f.indents.push_back(indent);
        return true;
    }

    // Reads the rest of the line from token at. Words may come in any order; a repeated value
    // replaces the earlier one, while flags add up: hidden, disabled and soft left give 1 + 2 + 8
    // = 11.
    bool Attributes(Node* n, size_t at) {
        for (size_t i = at; i < tokens.size(); ++i) {
            const std::string& a = tokens[i].text;
            std::string q;
            if (a == "text") {
                if (!Int(++i, &n->textNo, 0, 0x7FFFFFFF)) return false;
            } else if (a == "caption") {
                if (!Quoted(++i, &q)) return false;
                n->caption = Utf8To16(q);
            } else if (a == "bg") {
                if (!Colour(++i, &n->bg)) return false;
            } else if (a == "fg") {
                if (!Colour(++i, &n->fg)) return false;
            } else if (a == "border") {
                if (!Colour(++i, &n->border)) return false;
            } else if (a == "focus") {
                if (!Colour(++i, &n->focus)) return false;
            } else if (a == "image") {
                if (!U32(++i, &n->imageKey)) return false;
            } else if (a == "font") {
                if (!Int(++i, &n->font, 0, 15)) return false;
            } else if (a == "hidden") {
                n->flags |= 1;
            } else if (a == "disabled") {
                n->flags |= 2;
            } else if (a == "focused") {
                n->flags |= 4;
            } else if (a == "soft") {
                if (i + 1 >= tokens.size()) return Fail("soft needs left or right");
                std::string side = tokens[++i].text;
                if (side == "left")
                    n->flags |= 8;
                else if (side == "right")
                    n->flags |= 16;
                else
                    return Fail("soft needs left or right");
            } else if (a == "align") {
                if (i + 1 >= tokens.size()) return Fail("align needs left, center or right");
                std::string v = tokens[++i].text;
                if (v == "left")
                    n->extra[0] = 0;
                else if (v == "center")
                    n->extra[0] = 1;
                else if (v == "right")
                    n->extra[0] = 2;
                else
                    return Fail("align needs left, center or right");
            } else if (a == "wrap" && n->kind == Label) {
                // From here on a word is tied to a kind. On another kind it falls through to the
                // last branch and is reported as unknown.
                n->extra[1] = 2;
            } else if (a == "max" && n->kind == Bar) {
                if (!Int(++i, &n->extra[0], 0, 0x7FFFFFFF)) return false;
            } else if (a == "body" && n->kind == Bar) {
                if (!Int(++i, &n->extra[1], 0, 0x7FFFFFFF)) return false;
            } else if (a == "pos" && n->kind == Bar) {
                if (!Int(++i, &n->extra[2], 0, 0x7FFFFFFF)) return false;
            } else if (a == "step" && n->kind == Bar) {
                if (!Int(++i, &n->extra[3], 0, 0x7FFFFFFF)) return false;
            } else if (a == "maxlen" && n->kind == Edit) {
                if (!Int(++i, &n->extra[0], 0, 4096)) return false;
            } else if (a == "numeric" && n->kind == Edit) {
                n->extra[1] = 1;
            } else if (a == "line" && n->kind == Menu) {
                if (!Int(++i, &n->extra[0], 1, 200)) return false;
            } else {
                return Fail("unknown attribute '" + a + "'");
            }
        }
        return true;
    }

    // The length covers the body alone, without the 8 bytes of tag and length, so a reader can
    // skip a section it does not know.
    static void Section(Writer& w, const char* tag, const std::vector<unsigned char>& body) {
        for (int i = 0; i < 4; ++i)
            w.out.push_back((unsigned char)tag[i]);
        w.U32((uint32_t)body.size());
        w.out.insert(w.out.end(), body.begin(), body.end());
    }

    std::string name;
    UwpCompiler::ArtSource art;
    int line = 0;
    std::vector<Token> tokens;
    std::string packageName;
    int language = 1;
    std::vector<std::vector<unsigned char>> fonts;
    std::map<int, std::map<int, std::u16string>> texts;
    std::map<uint32_t, std::vector<unsigned char>> images;
    std::vector<Frame> frames;
};

} // namespace

UwpCompiler::Result UwpCompiler::Compile(const std::string& source, const std::string& sourceName,
                                         const ArtSource& art) {
    Result r;
    // A new Compiler for each call, so no language, frame or error leaks from one source into the
    // next.
    Compiler c(sourceName, art);
    std::istringstream in(source);
    std::string l;
    int n = 0;
    bool ok = true;
    // ok is tested first, so no further line is read after a failure and the message keeps the
    // number of the line at fault.
    while (ok && std::getline(in, l))
        ok = c.Line(l, ++n);
    ok = ok && c.Finish(&r);
    r.ok = ok;
    if (!ok) r.error = c.error;
    if (!ok) r.bytes.clear();
    return r;
}
