// Pages and the values forms put into them are outside input: any text must parse and lay out within
// bounds, and inserted values must not nest without end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "kwllayout.h"
#include "kwlparser.h"
#include "kwltext.h"

namespace {

// Answers every request with a piece of the input itself, so that answers carry markup too.
class FuzzHost : public KWLLayout::Host {
public:
    TOVString answer;
    int RequestName(const TOVString&, TOVString* v) override {
        *v = answer;
        return 1;
    }
    int RequestAttribute(const TOVString&, TOVString* v) override {
        TOVString filled;
        filled.Format(v->Text(), answer);
        *v = filled;
        return 1;
    }
    TOVImage* LoadPageImage(const TOVString&, int) override { return nullptr; }
    TOVFont* GetPageFont(int) override { return nullptr; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64 * 1024) return 0;
    std::string text(reinterpret_cast<const char*>(data), size);
    TOVString markup = TOVString::FromUtf8(text.c_str());
    std::vector<KWLParser::Token> tokens;
    KWLParser::Parse(markup, &tokens);
    FuzzHost host;
    host.answer = markup.Left(64);
    KWLLayout layout;
    int width = size > 0 ? 1 + data[0] % 240 : 100;
    layout.Run(markup, width, &host);
    for (const KWLLayout::Item& it : layout.items)
        if (it.link >= (int)layout.links.size()) __builtin_trap();
    TOVString escaped = KWLText::Escape(markup);
    if (!(KWLText::Unescape(escaped) == markup)) __builtin_trap();
    KWLText::ParseColour(markup);
    return 0;
}
