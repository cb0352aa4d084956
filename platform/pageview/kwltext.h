#pragma once
#include "tovapi.h"
#include "tovstring.h"

// Text helpers of the page markup.
class TOV_API KWLText {
public:
    // The markup's special characters (&, <, >, ") as entities, so a text from a message or a user name
    // shows as it is and never becomes markup. A text without them comes back unchanged.
    static TOVString Escape(const TOVString& text);
    // Entities back to characters: &amp; &lt; &gt; &quot; &apos; &nbsp; and &#N; / &#xN;. An unknown or
    // broken entity stays as it stands.
    static TOVString Unescape(const TOVString& text);
    // A decimal (or 0x hexadecimal) colour number of the markup to 0xRRGGBB; -1 when it is not one.
    static long ParseColour(const TOVString& text);
};
