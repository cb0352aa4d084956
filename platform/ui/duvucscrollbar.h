#pragma once
#include "duvucwin.h"

class ScrollBarObserver;

// A bar with a range 0..max and a thumb. Upright when it is at least as high as wide. A pointer press or
// drag moves the position and reports OnScroll; SetPosition by the program does not report.
// Body: a value of 256 or more is the thumb's share of the track in 16.16 (65536 = all of it); a smaller
// value is a size in the units of the range.
class TOV_API DUVUCScrollBar : public DUVUCWin {
public:
    static DUVUCScrollBar* Create(DUVUWSEngine* engine);
    ~DUVUCScrollBar() override {}

    void SetMax(int m);
    void SetBodySize(int b) { body = b < 0 ? 0 : b; }
    void SetPosition(int p); // kept inside 0..max
    void SetSmallChange(int s) { smallChange = s; }
    int GetMax() const { return maxPos; }
    int GetBodySize() const { return body; }
    int GetPosition() const { return position; }
    int GetSmallChange() const { return smallChange; }

    using DUVUCNode::SetObserver;
    void SetObserver(ScrollBarObserver* o) { scrollObserver = o; }

    void Paint() override;
    int OnPointerDown(const TOVPoint& screen) override;
    int OnPointerMove(const TOVPoint& screen) override;
    void ApplyDef(const DUVUWSFrame::NodeDef& def) override;

    ScrollBarObserver* scrollObserver;

protected:
    explicit DUVUCScrollBar(DUVUWSEngine* engine);
    void ThumbSpan(int* track, int* thumbLen, int* thumbStart);
    int PositionAt(const TOVPoint& screen);
    int maxPos, body, position, smallChange;
};
