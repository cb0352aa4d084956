#pragma once
#include <vector>

#include "tovapi.h"
#include "tovstring.h"

// Splits a page of the markup into texts and tags. Tag and attribute names are taken in lower case;
// entities are decoded in texts and attribute values. A "<" that starts no tag is text; a tag that is not
// closed ends the page. Comments (<!-- -->) are dropped.
class TOV_API KWLParser {
public:
    enum { kMaxTokens = 20000, kMaxAttributes = 16 };
    struct Attribute {
        TOVString name;
        TOVString value;
    };
    struct Token {
        enum { Text = 0, Open = 1, Close = 2 };
        int kind = Text;
        TOVString text; // the text, or the tag's name
        std::vector<Attribute> attributes;
        const TOVString* Find(const char* name) const;
    };

    // Appends the tokens of the markup; 0, or -1 when the page had more than kMaxTokens (the rest is cut).
    static int Parse(const TOVString& markup, std::vector<Token>* out);
};
