/*
 * Cuts markup into a flat list of text, open and close tokens in page order. Parse scans for "<"
 * and keeps the start of the text not yet written out; a tag or comment first flushes that text,
 * then moves the start past itself. ScanAttributes and ScanValue advance a shared position through
 * a tag. Tags are not matched with each other here; that is left to the user of the tokens.
 */
#include "kwlparser.h"

#include "kwltext.h"

namespace {
bool IsSpace(unsigned short c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsNameUnit(unsigned short c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == ':';
}
unsigned short Lower(unsigned short c) {
    return c >= 'A' && c <= 'Z' ? (unsigned short)(c + 32) : c;
}

TOVString LowerName(const unsigned short* t, int from, int to) {
    TOVString s;
    std::vector<unsigned short> u;
    for (int i = from; i < to; ++i)
        u.push_back(Lower(t[i]));
    // The string is assigned from a plain pointer, so the units need an ending zero.
    u.push_back(0);
    s = u.data();
    return s;
}
} // namespace

// The name must be given in lower case, as attributes are stored that way. The first of several
// equal names wins. An attribute without "=" yields an empty value, not NULL. The pointer is into
// the token and lives no longer than it.
const TOVString* KWLParser::Token::Find(const char* name) const {
    for (const Attribute& a : attributes) {
        const unsigned short* t = a.name.Text();
        int i = 0;
        while (name[i] && t[i] == (unsigned short)name[i])
            ++i;
        if (!name[i] && !t[i]) return &a.value;
    }
    return nullptr;
}

namespace {

// Past a comment that starts at i ("<!--"): the unit after its "-->", or the end of the page.
int SkipComment(const unsigned short* t, int len, int i) {
    int j = i + 4;
    while (j + 2 < len && !(t[j] == '-' && t[j + 1] == '-' && t[j + 2] == '>'))
        ++j;
    // For "<!-- a -->" the end is found at 7 and 10 is returned.
    return j + 2 < len ? j + 3 : len;
}

int SkipSpace(const unsigned short* t, int len, int j) {
    while (j < len && IsSpace(t[j]))
        ++j;
    return j;
}

// The value after "=" from j, quoted or up to a space or ">"; j goes past it.
TOVString ScanValue(const TOVString& markup, const unsigned short* t, int len, int* j) {
    int vs, ve;
    if (*j < len && (t[*j] == '"' || t[*j] == '\'')) {
        // Only the same quote ends the value, so the other kind may stand inside. If it never
        // comes, the value takes the rest of the page and the tag counts as unfinished.
        unsigned short q = t[(*j)++];
        vs = *j;
        while (*j < len && t[*j] != q)
            ++*j;
        ve = *j;
        if (*j < len) ++*j;
    } else {
        vs = *j;
        while (*j < len && !IsSpace(t[*j]) && t[*j] != '>')
            ++*j;
        ve = *j;
    }
    // Decoding comes after the cut, so a &quot; or &gt; in the value cannot end it.
    return KWLText::Unescape(markup.Mid(vs, ve - vs));
}

// The attributes of a tag from j up to its ">": 1 with j past it, 0 when the page ends first.
int ScanAttributes(const TOVString& markup, const unsigned short* t, int len, int* j, KWLParser::Token* tok) {
    while (*j < len) {
        *j = SkipSpace(t, len, *j);
        if (*j >= len) break;
        if (t[*j] == '>') {
            ++*j;
            return 1;
        }
        // "<br/>" thus gives the same single open token as "<br>", with no close token.
        if (t[*j] == '/') {
            ++*j;
            continue;
        }
        int an = *j;
        while (*j < len && IsNameUnit(t[*j]))
            ++*j;
        if (*j == an) {
            ++*j; // a unit that starts no attribute
            continue;
        }
        KWLParser::Attribute a;
        a.name = LowerName(t, an, *j);
        *j = SkipSpace(t, len, *j);
        if (*j < len && t[*j] == '=') {
            *j = SkipSpace(t, len, *j + 1);
            a.value = ScanValue(markup, t, len, j);
        }
        // Attributes over the limit are still scanned, because the position has to reach the ">"
        // of the tag.
        if ((int)tok->attributes.size() < KWLParser::kMaxAttributes) tok->attributes.push_back(a);
    }
    return 0;
}

} // namespace

int KWLParser::Parse(const TOVString& markup, std::vector<Token>* out) {
    const unsigned short* t = markup.Text();
    int len = markup.GetLength();
    int i = 0, textStart = 0;
    int made = 0;
    // Writes out the text from textStart up to end; an empty stretch makes no token, so adjacent
    // tags have nothing between them.
    auto flushText = [&](int end) {
        if (end > textStart) {
            Token tok;
            tok.kind = Token::Text;
            tok.text = KWLText::Unescape(markup.Mid(textStart, end - textStart));
            out->push_back(tok);
            ++made;
        }
    };
    while (i < len) {
        // Text still waiting at this point is cut as well.
        if (made >= kMaxTokens) return -1;
        if (t[i] != '<') {
            ++i;
            continue;
        }
        if (i + 3 < len && t[i + 1] == '!' && t[i + 2] == '-' && t[i + 3] == '-') {
            flushText(i);
            i = textStart = SkipComment(t, len, i);
            continue;
        }
        bool closing = i + 1 < len && t[i + 1] == '/';
        int n = i + (closing ? 2 : 1);
        // A name must begin with a letter, so "a < b" and "<3" stay text. The start of the text is
        // not moved, and the "<" remains part of it.
        if (n >= len || !((t[n] >= 'a' && t[n] <= 'z') || (t[n] >= 'A' && t[n] <= 'Z'))) {
            ++i; // a plain "<"
            continue;
        }
        flushText(i);
        Token tok;
        tok.kind = closing ? Token::Close : Token::Open;
        int j = n;
        while (j < len && IsNameUnit(t[j]))
            ++j;
        tok.text = LowerName(t, n, j);
        // The text before the tag is already written; the tag and all after it are dropped, and
        // this is not reported as an error.
        if (!ScanAttributes(markup, t, len, &j, &tok)) return 0; // an unfinished tag ends the page
        out->push_back(tok);
        ++made;
        i = textStart = j;
    }
    flushText(len);
    return 0;
}
