// The page view's addresses and links: an address from a message or a link on a page never opens a file
// outside the game folder, whatever it holds, and following links on any page stays safe.
//
// Input: an address up to the first newline (taken as given when it starts with "file\", else put after the
// game folder), then the markup of the page "KWL\KWL_F\a.kwl" in the game folder. Then the links of whatever
// page opened are followed by keys and by pointer presses.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "fakeengine.h"
#include "fuzzcheck.h"
#include "fuzzfolder.h"
#include "pageview.h"
#include "tovfont.h"
#include "tovkeys.h"
#include "tovpath.h"

using fuzz::Check;

namespace {

const std::string& Folder() {
    static const std::string dir = [] {
        const std::string d = FuzzFolder("pages");
        std::filesystem::create_directories(d + "KWL/KWL_F");
        std::error_code noFont; // without the built game the pages are laid out without a font
        std::filesystem::copy_file(std::string(TOV_GAME_DIR "/") + "Font_8.BFT", d + "Font_8.BFT",
                                   std::filesystem::copy_options::overwrite_existing, noFont);
        return d;
    }();
    return dir;
}

bool StartsWith(const TOVString& s, const TOVString& prefix) {
    return s.GetLength() >= prefix.GetLength() && s.Left(prefix.GetLength()) == prefix;
}

// An open page is a file of the game folder reached by a path without "..".
void CheckOpenPage(PageView* view, const TOVString& folder) {
    if (!view->IsPageOpen()) return;
    const TOVString scheme(u"file\\");
    const TOVString& address = view->GetAddress();
    Check(StartsWith(address, scheme + folder));
    TOVString rest = address.Mid(scheme.GetLength() + folder.GetLength(),
                                 address.GetLength() - scheme.GetLength() - folder.GetLength());
    for (int i = 0; i < rest.GetLength(); ++i)
        if (rest.Text()[i] == '#') {
            rest = rest.Left(i);
            break;
        }
    Check(TOVPath::IsSafeRelative(rest) != 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64 * 1024) return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    const std::string address = input.substr(0, newline);
    const std::string markup = newline == std::string::npos ? std::string() : input.substr(newline + 1);
    std::ofstream(Folder() + "KWL/KWL_F/a.kwl", std::ios::binary | std::ios::trunc) << markup;

    FakeEngine engine;
    engine.dataFolder = TOVString::FromUtf8(Folder().c_str());
    TOVFont* font = TOVFont::Create();
    font->LoadFmFile(engine.dataFolder + u"Font_8.BFT");
    PageView* view = PageView::New();
    view->Create(&engine, nullptr, 0, &engine.canvas, TOVPoint(8, 20), TOVPoint(225, 100), font, font, font, 7);
    const TOVString given = TOVString::FromUtf8(address.c_str());
    const TOVString full = StartsWith(given, TOVString(u"file\\"))
                               ? given
                               : TOVString(u"file\\") + engine.dataFolder + given;
    view->LoadPage(full, 0, TOVString(), TOVString(), 0, 0);
    CheckOpenPage(view, engine.dataFolder);
    // The page's own links, then anything a link opened.
    view->LoadPage(TOVString(u"file\\") + engine.dataFolder + u"KWL\\KWL_F\\a.kwl", 0, TOVString(), TOVString(),
                   0, 0);
    for (int step = 0; step < 8 && view->IsPageOpen(); ++step) {
        view->HandleMsg(KeyPress, KeyDown);
        view->HandleMsg(KeyPress, KeySelect);
        CheckOpenPage(view, engine.dataFolder);
        view->Paint();
    }
    for (int y = 20; y < 120 && view->IsPageOpen(); y += 12) {
        view->HandleMsg(PointerDown, (unsigned long)(30 | y << 16));
        CheckOpenPage(view, engine.dataFolder);
    }
    view->Release();
    font->Release();
    return 0;
}
