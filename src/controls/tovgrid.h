#pragma once
#include "qcbexport.h"
#include "tovcontrol.h"
#include "tovfarray.h"
#include "tovstring.h"
#include "tovtypes.h"

class TOVBlendTable8;
class TOVFont;
class TOVImage;

enum TOVGRIDFONT { TOVGRIDFONT_NORMAL = 0, TOVGRIDFONT_SELECTED = 1, TOVGRIDFONT_DIMMED = 2 };

// One item of a grid. Every field starts at zero.
struct GridItem {
    int dimmed;
    int reserved;
    TOVString* text; // the grid's own copy
    void* data;      // the caller's, not owned
    TOVImage* normalImage;
    TOVImage* selectedImage;
    TOVImage* dimmedImage;
};

// A list of items laid out in rows of N, shown as a window of lineNum rows by colNum columns, with one
// selected item moved by keys, pointer and wheel. Posts 0 (selection changed) and 1 (item chosen) to its
// observers. Exported to other modules of the host: names, arguments and results are fixed.
class QCB_EXPORT TOVGrid : public TOVControl, public TOVCtrlObserver {
public:
    TOVGrid(TOVControl* parent, TOVCanvas* canvas, int id, const TOVPoint& pos, const TOVPoint& size,
            TOVFont* font0, TOVFont* font1, TOVFont* font2, int colNum, int lineNum, int customColNum,
            int loopType);
    static TOVGrid* Create(TOVControl* parent, TOVCanvas* canvas, int id, const TOVPoint& pos,
                           const TOVPoint& size, TOVFont* font0, TOVFont* font1, TOVFont* font2, int colNum,
                           int lineNum, int customColNum, int loopType);

    int GetItemCount();
    int Add(const TOVString& text, TOVImage* normal, TOVImage* selected, TOVImage* dimmed, void* data);
    int InsertItem(int i, const TOVString& text, TOVImage* normal, TOVImage* selected, TOVImage* dimmed,
                   void* data);
    int Remove(int i);
    void Clear();
    int SetItem(int i, const TOVString& text);
    int SetItemText(int i, const TOVString& text);
    int GetItem(int i, TOVString& out);
    int GetItemText(int i, TOVString& out);
    int SetItemImage(int i, TOVImage* normal, TOVImage* selected, TOVImage* dimmed);
    TOVImage* GetItemImage(int i);
    int SetItemData(int i, void* data);
    void* GetItemData(int i);
    int DimItem(int i, int dim);
    int IsDimed(int i);
    int SetItemIndex(int i);
    int GetItemIndex();
    int GetTopIndex();
    int SetTopIndex(int i);
    int ShowItem(int i);
    int IsItemVisible(int i);
    int CanScorllUp();
    int CanScorllDown();
    int CanScorllLeft();
    int CanScorllRight();
    TOVPoint GetViewPos(int i);
    TOVRect GetViewRect(int i);
    int SetCustomLineHeight(int h);
    int IsCustomLineHeight();
    int GetLineHeight();
    int SetCustomColumnWidth(int w);
    int IsCustomLineWidth();
    int GetColumnWidth();
    int IsCustomColumnNum();
    int GetCustomColumnNum();
    int GetLineNum();
    int GetColumnNum();
    int SetFont(TOVGRIDFONT which, TOVFont* f);
    TOVFont* GetFont(TOVGRIDFONT which);
    int SetFxTable(int which, TOVBlendTable8* table);
    TOVBlendTable8* GetFxTable(int which);
    int SetAlignType(int type);
    int GetAlignType();
    int SetTextIndent(int indent);
    int GetTextIndent();
    int SetColor(unsigned long normal, unsigned long selected, unsigned long dimmed);
    int SetDrawObserver(TOVGridDrawObserver* observer);
    int SetLoopType(int type);
    int GetLoopType();
    int SetSelectDimmed(int on);
    int CanSelectDimmed();
    void SetSpeedEnable();
    int GetItemRect(int i, TOVPoint* pos, TOVPoint* size);

    void Paint() override;
    int Update(int tick) override;
    int HandleMsg(unsigned long msg, unsigned long param) override;
    int HandleCtrlMsg(TOVControl* ctrl, unsigned long msg, unsigned long param) override;

protected:
    void Free() override;
    void Releasei() override;
    ~TOVGrid() override;

    void ResetParams();
    // One past the last item of the visible window's rows: only items from topIndex up to it can be visible.
    QCB_HIDDEN long long WindowEnd() const;
    // As Add with the text prefix + text, made without a joined string in between.
    QCB_HIDDEN int AddJoined(const TOVString::Unit* prefix, const TOVString& text, TOVImage* normal,
                             TOVImage* selected, TOVImage* dimmed, void* data);

    TOVBlendTable8* fxTable[2];
    TOVFont* font[3];
    unsigned long colour[3];
    TOVFArray<GridItem> items;
    int useColours;
    int topIndex;
    int itemIndex;
    int customLineHeight;
    int customColumnWidth;
    int columnWidth;
    int lineHeight;
    int lineNum;
    int textIndent;
    int colNum;
    int customColNum;
    int loopType;
    unsigned char isCustomColumnNum;
    int alignType;
    int selectDimmed;
    int clip;
    int speedEnable;
    TOVGridDrawObserver* drawObserver;

private:
    QCB_HIDDEN int PerRow() const;
    QCB_HIDDEN int InRange(int i) const { return i >= 0 && i < items.GetSize(); }
    QCB_HIDDEN int Selectable(int i) const;
    // Takes text (NULL fails) and a reference on each image.
    QCB_HIDDEN int FillItem(GridItem* item, TOVString* text, TOVImage* normal, TOVImage* selected,
                            TOVImage* dimmed, void* data);
    QCB_HIDDEN void DropItem(GridItem* item);
    QCB_HIDDEN int FontFor(int i, int forPaint) const;
    QCB_HIDDEN TOVPoint ContentSize(int i, TOVFont* f);
    QCB_HIDDEN TOVPoint AlignOffset(const TOVPoint& content) const;
    QCB_HIDDEN void Step(int direction);
    QCB_HIDDEN int Walk(int direction);
    QCB_HIDDEN int WalkStep(int direction, int cur, int lastGood);
    QCB_HIDDEN int HitTest(unsigned long param);
};
