#pragma once
#include "qcbexport.h"
#include "tovcontrol.h"
#include "tovfarray.h"
#include "tovstring.h"
#include "tovtypes.h"

class TOVBlendTable8;
class TOVFont;
class TOVImage;

enum TOVRMUFONT { TOVRMUFONT_NORMAL = 0, TOVRMUFONT_SELECTED = 1, TOVRMUFONT_DIMMED = 2 };

// One line of a group menu. Every field starts at zero.
struct GrpMenuItem {
    int dimmed;
    int reserved;
    TOVString* text; // the menu's own copy
    void* data;      // the caller's, not owned
    TOVImage* image;
};

// A one-column menu: lines from a top index, one selected line, up and down walks that skip dimmed lines and
// wrap, a pointer press that chooses a line. Keeps the keys it handles to itself. Exported to other modules
// of the host: names, arguments and results are fixed.
class QCB_EXPORT TOVGrpMenu : public TOVControl, public TOVCtrlObserver {
public:
    TOVGrpMenu(TOVControl* parent, TOVCanvas* canvas, int id, const TOVPoint& pos, const TOVPoint& size,
               TOVFont* font0, TOVFont* font1, TOVFont* font2);
    static TOVGrpMenu* Create(TOVControl* parent, TOVCanvas* canvas, int id, const TOVPoint& pos,
                              const TOVPoint& size, TOVFont* font0, TOVFont* font1, TOVFont* font2);

    int GetItemCount();
    int Add(const TOVString& text, TOVImage* image, void* data);
    int InsertLine(int i, const TOVString& text, TOVImage* image, void* data);
    int Remove(int i);
    void Clear();
    int SetItemText(int i, const TOVString& text);
    int GetItemText(int i, TOVString& out);
    int SetItemImage(int i, TOVImage* image);
    TOVImage* GetItemImage(int i);
    int SetItemData(int i, void* data);
    void* GetItemData(int i);
    int DimItem(int i, int dim);
    int IsDimed(int i);
    int SetItemIndex(int i);
    int GetItemIndex();
    int SetTopIndex(int i);
    int GetTopIndex();
    int ShowItem(int i);
    int CanScorllUp();
    int CanScorllDown();
    int GetLineNum();
    int SetCustomLineHeight(int h);
    int IsCustomLineHeight(int unused);
    int GetLineHeight();
    int SetFont(TOVRMUFONT which, TOVFont* f);
    TOVFont* GetFont(TOVRMUFONT which);
    int SetFxTable(int which, TOVBlendTable8* table);
    TOVBlendTable8* GetFxTable(int which);
    int SetAlignType(int type);
    int GetAlignType();
    int SetTextIndent(int indent);
    int GetTextIndent();
    int GetItemRect(int i, TOVPoint* pos, TOVPoint* size);

    void Paint() override;
    int Update(int tick) override;
    int HandleMsg(unsigned long msg, unsigned long param) override;
    int HandleCtrlMsg(TOVControl* ctrl, unsigned long msg, unsigned long param) override;

protected:
    void Free() override;
    void Releasei() override;
    ~TOVGrpMenu() override;

    void ResetParams();

    TOVBlendTable8* fxTable[2];
    TOVFont* font[3];
    TOVFArray<GrpMenuItem> items;
    int topIndex;
    int itemIndex;
    int customLineHeight;
    int lineHeight;
    int lineNum;
    int alignType;
    int textIndent;

private:
    QCB_HIDDEN int InRange(int i) const { return i >= 0 && i < items.GetSize(); }
    QCB_HIDDEN int FillLine(GrpMenuItem* item, const TOVString& text, TOVImage* image, void* data);
    QCB_HIDDEN void DropLine(GrpMenuItem* item);
    QCB_HIDDEN int FontFor(int i) const;
    QCB_HIDDEN TOVPoint ContentSize(int i, TOVFont* f);
    QCB_HIDDEN TOVPoint AlignOffset(const TOVPoint& content) const;
    QCB_HIDDEN int WalkUp();
    QCB_HIDDEN int WalkDown();
    QCB_HIDDEN void Step(int down);
};
