/*
 * Collects image indices and colours from the theme file into two arrays indexed by slot, then
 * hands them to the view in a fixed order. The key tables decide which slots can be filled and the
 * order lists decide which are sent, so a new slot needs an entry in both. When the file reader
 * cannot be made, the view still gets the same calls, with zeros.
 */
#include "pagetheme.h"

#include "pageview.h"
#include "tovinifile.h"

namespace {

struct SlotKey {
    int slot;
    const char16_t* key;
};

// Slot 14 has no key.
const SlotKey kImageKeys[] = {
    {0, u"KWLIMAGESINDEX\\KWL_HR"},
    {1, u"KWLIMAGESINDEX\\KWL_CHECKBOX"},
    {2, u"KWLIMAGESINDEX\\KWL_CHECKBOX_CHECKED"},
    {3, u"KWLIMAGESINDEX\\KWL_RADIO"},
    {4, u"KWLIMAGESINDEX\\KWL_RADIO_CHECKED"},
    {5, u"KWLIMAGESINDEX\\KWL_TEXT_LEFT"},
    {6, u"KWLIMAGESINDEX\\KWL_TEXT_MID"},
    {7, u"KWLIMAGESINDEX\\KWL_TEXT_RIGHT"},
    {8, u"KWLIMAGESINDEX\\KWL_BUTTON_LEFT_UP"},
    {9, u"KWLIMAGESINDEX\\KWL_BUTTON_MID_UP"},
    {10, u"KWLIMAGESINDEX\\KWL_BUTTON_RIGHT_UP"},
    {11, u"KWLIMAGESINDEX\\KWL_BUTTON_LEFT_DOWN"},
    {12, u"KWLIMAGESINDEX\\KWL_BUTTON_MID_DOWN"},
    {13, u"KWLIMAGESINDEX\\KWL_BUTTON_RIGHT_DOWN"},
    {15, u"KWLIMAGESINDEX\\KWL_SCROLL_UP"},
    {16, u"KWLIMAGESINDEX\\KWL_SCROLL_BAR_TOP"},
    {17, u"KWLIMAGESINDEX\\KWL_SCROLL_BAR_MID"},
    {18, u"KWLIMAGESINDEX\\KWL_SCROLL_BAR_BOTTOM"},
    {19, u"KWLIMAGESINDEX\\KWL_SCROLL_DOWN"},
    {20, u"KWLIMAGESINDEX\\KWL_SCROLL_BG"},
};

const SlotKey kColourKeys[] = {
    {1, u"COLORSINDEX\\TEXTCOLOR"},
    {2, u"COLORSINDEX\\LINKCOLOR"},
    {3, u"COLORSINDEX\\BROWSERFLASHCOLOR1"},
    {4, u"COLORSINDEX\\BROWSERFLASHCOLOR2"},
};

// The order in which the view is given its images.
const int kImageOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 20, 19, 16, 17, 18};
// These are slot numbers, not positions in the key table: the first entry sends colourSlots[2],
// the link colour.
const int kColourOrder[] = {2, 1, 3, 4};

} // namespace

void ApplyPageTheme(PageView* view, const TOVString& iniPath, TOVImgManager* images) {
    if (!view) return;
    // Slot numbers index these arrays directly and must stay below 32; the highest in the tables
    // is 20.
    int imageSlots[32];
    unsigned long colourSlots[32];
    for (int i = 0; i < 32; ++i) {
        imageSlots[i] = 0;
        colourSlots[i] = 0;
    }
    if (TOVIniFile* ini = TOVIniFile::Create()) {
        ini->LoadFmFile(iniPath);
        TOVString value;
        for (const SlotKey& k : kColourKeys)
            if (ini->GetKey(TOVString(k.key), value) == 0) colourSlots[k.slot] = 0xFFFFFF;
        // A KWL_SCROLL_UP value of 42, for instance, puts 42 into imageSlots[15].
        for (const SlotKey& k : kImageKeys)
            if (ini->GetKey(TOVString(k.key), value) == 0)
                imageSlots[k.slot] = TOVTextUtil::Atoi(value.Text());
        ini->Release();
    }
    view->SetImageSource(images);
    for (int slot : kImageOrder)
        view->SetThemeImage(slot, imageSlots[slot]);
    for (int slot : kColourOrder)
        view->SetThemeColor(slot, colourSlots[slot]);
}
