#pragma once
#include "tovstring.h"

class PageView;
class TOVImgManager;

// Themes a page view from the theme file (KWLInfo.ini): the image indices of section KWLIMAGESINDEX into
// their slots, and the colours of section COLORSINDEX. A colour key counts by being there: it gives white
// whatever its value, a missing one 0. A missing file or key leaves 0.
void ApplyPageTheme(PageView* view, const TOVString& iniPath, TOVImgManager* images);
