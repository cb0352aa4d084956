#pragma once
#include "duvucwin.h"

class EditBoxObserver;
class TOVFont;

// A one-line text box. While focused it takes typed characters (message 0x80000009, the character in
// the parameter): 8 removes the last one, 13 (and select) report OnEditEvent(id, 1), other characters from
// 32 on are appended up to the maximum length and reported with OnTextChanged(id). SetText by the program
// reports nothing.
class TOV_API DUVUCEditBox : public DUVUCWin {
public:
    enum { kDefaultMaxLength = 64 };
    static DUVUCEditBox* Create(DUVUWSEngine* engine);
    ~DUVUCEditBox() override {}

    void GetText(TOVString& out) { out = text; }
    using DUVUCNode::GetText;
    void SetText(const TOVString& t, int);
    using DUVUCNode::SetText;
    // Font 0 draws the text, font 1 the text while focused (borrowed; the caller keeps them alive).
    void SetFont(int index, TOVFont* f);
    void SetMaxLength(int n) { maxLength = n < 0 ? 0 : n; }
    int GetMaxLength() const { return maxLength; }
    void SetNumeric(int on) { numeric = on; } // digits only

    using DUVUCNode::SetObserver;
    void SetObserver(EditBoxObserver* o) { editObserver = o; }

    void Paint() override;
    int IsFocusable() override;
    int OnKey(int code) override;
    int OnChar(int code) override;
    int OnPointerDown(const TOVPoint& screen) override;
    void ApplyDef(const DUVUWSFrame::NodeDef& def) override;

    EditBoxObserver* editObserver;

protected:
    explicit DUVUCEditBox(DUVUWSEngine* engine);
    TOVFont* fonts[2];
    int maxLength;
    int numeric;
};
