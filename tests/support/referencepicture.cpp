/*
 * Checks a canvas against a stored PNG, pixel by pixel in 16-bit 565 form, and returns the outcome
 * as text for the test to print.
 */
#include "referencepicture.h"

#include <cstdlib>
#include <filesystem>

#include "tovcanvas.h"
#include "tovmem.h"
#include "tovpng.h"

namespace fs = std::filesystem;

std::string MatchReference(const TOVCanvas* canvas, const std::string& ref, const std::string& actual) {
    if (!TOVPng::IsAvailable()) return "PNG support is needed for screenshots";
    std::error_code ec;
    fs::create_directories(fs::path(actual).parent_path(), ec);
    TOVCanvas* screen = const_cast<TOVCanvas*>(canvas); // the writer only reads it
    // Written before the reference is even looked for, so a missing or differing reference still
    // leaves a picture to look at. A folder that could not be made shows up here as a failed
    // write.
    if (TOVPng::WriteCanvas(screen, actual.c_str()) != 0) return "cannot write " + actual;
    const char* refresh = std::getenv("TOV_REFRESH_REFS");
    if (refresh && std::string(refresh) == "1") {
        fs::create_directories(fs::path(ref).parent_path(), ec);
        return TOVPng::WriteCanvas(screen, ref.c_str()) == 0 ? std::string() : "cannot write " + ref;
    }
    int w = 0, h = 0;
    unsigned short* px = TOVPng::Read565(ref.c_str(), &w, &h);
    if (!px) return "no reference " + ref + "; make it with TOV_REFRESH_REFS=1";
    // The loop below uses one width and height for both pictures, so unequal sizes must end here,
    // after freeing the pixels.
    if (w != canvas->GetWidth() || h != canvas->GetHeight()) {
        TOVMem::Free(px);
        return "the reference is " + std::to_string(w) + " x " + std::to_string(h) + ", the screen " +
               std::to_string(canvas->GetWidth()) + " x " + std::to_string(canvas->GetHeight());
    }
    int differ = 0, firstX = -1, firstY = -1;
    // Scans row by row, so the first difference reported is the topmost one, and the leftmost
    // within its row.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px[y * w + x] != canvas->GetPixel(x, y) && differ++ == 0) firstX = x, firstY = y;
    TOVMem::Free(px);
    if (differ == 0) return std::string();
    return std::to_string(differ) + " pixels differ, the first at (" + std::to_string(firstX) + ", " +
           std::to_string(firstY) + "); this run's picture is " + actual;
}
