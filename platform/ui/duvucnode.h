#pragma once
#include "duvuwsframe.h"
#include "tovapi.h"
#include "tovobject.h"
#include "tovstring.h"
#include "tovtypes.h"

class DUVUWSEngine;
class NodeObserver;
class TOVCanvas;
class TOVFont;

// A node of a workspace engine's tree: forms, keys, labels, panels, bars, edit boxes, menus. A node owns its
// children (one reference each, released in Free). Positions are relative to the parent.
//
// Every node offers the whole operation table of a form, in the form's slot order, so that any node (the
// soft keys of a main form, for one) accepts MoveIn and MoveOut; the form-only operations do nothing on
// other nodes.
class TOV_API DUVUCNode : public TOVObject {
public:
    enum Kind {
        KindPlain = 0,
        KindForm = 1,
        KindButton = 2,
        KindLabel = 3,
        KindPanel = 4,
        KindScrollBar = 5,
        KindEditBox = 6,
        KindMenuPane = 7,
        KindMenuItem = 8,
        KindImage = 9,
        KindLast = 9
    };

    static DUVUCNode* Create(DUVUWSEngine* engine);

    void Free() override;
    void Releasei() override { delete this; }
    ~DUVUCNode() override {}

    virtual int UpdateFade();

    // Tree. The Add operations take over the caller's reference on n; Remove hands the tree's reference back.
    virtual int AddPre(DUVUCNode* n);
    virtual int AddNext(DUVUCNode* n);
    virtual int AddLast(DUVUCNode* n);
    virtual int AddChild(DUVUCNode* n);
    virtual int AddChildFirst(DUVUCNode* n);
    virtual int Remove();
    virtual int MoveToFront();      // last among its siblings: drawn on top
    virtual int MoveToBackground(); // first among its siblings
    virtual void ReleaseAllChild();
    virtual void ReleaseAll(); // this node and every sibling after it

    virtual void SetFadeFactor(int factor) { fadeFactor = factor; }

    virtual TOVPoint ClientToScreen(const TOVPoint& p);
    virtual void SetPos(const TOVPoint& p);
    virtual TOVPoint GetPos() { return pos; }
    virtual void SetInitPos(const TOVPoint& p) { initPos = p; }
    virtual TOVPoint GetInitPos() { return initPos; }
    virtual void SetEndPos(const TOVPoint& p) { endPos = p; }
    virtual TOVPoint GetEndPos() { return endPos; }
    virtual void SetTgtPos(const TOVPoint& p) { tgtPos = p; }
    virtual TOVPoint GetTgtPos() { return tgtPos; }
    virtual void SetPosEx(const TOVPoint& target, int ms); // slides there over ms milliseconds
    virtual void SetSize(const TOVPoint& s) { size = s; }
    virtual TOVPoint GetSize() { return size; }

    virtual int IsEnabled() { return enabled; }
    virtual void SetEnabled(int on) { enabled = on; }
    virtual int IsVisible() { return visible; }
    virtual void SetVisible(int on) { visible = on ? 1 : 0; }
    virtual int IsFocused() { return focused; }
    // Focusing a node takes the focus from the other nodes of its form (menus keep theirs).
    virtual void SetFocused(int on);
    virtual void SetID(int i) { id = i; }
    virtual int GetID() { return id; }
    virtual void SetTag(int t) { tag = t; }
    virtual int GetTag() { return tag; }

    virtual TOVCanvas* GetCanvas();
    // Paint, then the children (when visible), then the next sibling.
    virtual void Draw();
    virtual void DrawEx(int withSiblings);
    virtual void Paint(); // the node's own look; nothing when hidden

    virtual int UpdateTree(); // this node's Update, then its siblings'
    virtual int Update();     // the node's slide, then its children's Update

    virtual int HandleFormMsg(unsigned long msg, unsigned long wparam, unsigned long lparam);
    virtual int SendMsg(unsigned long msg, unsigned long wparam, unsigned long lparam); // to the node's form
    virtual int BrotherCastMsg(unsigned long msg, unsigned long wparam, unsigned long lparam);
    virtual int InClient(const TOVPoint& screen);       // 1 when the screen point is inside the node
    virtual TOVPoint ClientPos(const TOVPoint& screen); // a screen point in the node's own coordinates
    // The node with that id among the descendants, at any depth (not the node itself, not its siblings).
    // From the engine's root: in the open forms only, the topmost first.
    virtual DUVUCNode* FindNode(int id);
    virtual int ApplyLayout();

    // MoveOut slides the node below the screen, MoveIn back to its initial place.
    virtual int MoveIn(int, int);
    virtual int MoveOut(int, int);
    virtual int InitForm() { return 0; }
    virtual int GetFlagA() { return 0; }
    virtual int GetFlagB() { return 0; }
    virtual int GetFlagC() { return 1; }
    virtual int GetFlagD() { return 0; }
    virtual int ShowForm(int ms, DUVUCNode* parent);
    virtual int CloseForm(int ms);

    // Input the engine routes to nodes. 1: consumed.
    virtual int IsFocusable() { return 0; }
    virtual int OnKey(int code);
    virtual int OnChar(int code);
    virtual int OnPointerDown(const TOVPoint& screen);
    virtual int OnPointerMove(const TOVPoint& screen);

    void SetObserver(NodeObserver* o) { observer = o; }
    NodeObserver* GetObserver() const { return observer; }
    DUVUCNode* GetParent() const { return parent; }
    DUVUCNode* GetNext() const { return next; }
    DUVUCNode* GetFirstChild() const { return firstChild; }
    DUVUCNode* GetLastChild() const;
    int GetKind() const { return kind; }
    DUVUWSEngine* GetEngine() const { return engine; }
    unsigned int GetFlags() const { return flags; }
    // The form this node belongs to (itself for a form); NULL outside a form.
    DUVUCNode* GetForm();
    // 1 when this node and every parent up to its form are visible.
    int IsShownInForm();
    TOVRect GetScreenRect(); // inclusive
    int IsMoving() const { return moving; }

    // Caption: a text set at run time wins over the package's text number.
    void SetText(const TOVString& t);
    TOVString GetText();
    const TOVString* FindText() const; // the caption without a copy; NULL when there is none
    void SetTextNumber(int n);
    void SetTextMode(int mode) { textMode = mode; } // 2: the whole text, wrapped over lines
    int GetTextMode() const { return textMode; }
    void SetColor(unsigned long rgb);     // the text colour; a node without text is filled with it
    void SetTextColor(unsigned long rgb); // the text colour only
    void SetBackColor(unsigned long rgb);
    TOVFont* GetFont(); // the node's font, else the engine's font of the package index, else engine font 0
    void SetNodeFont(TOVFont* f) { font = f; } // borrowed; NULL: back to the package's
    unsigned int GetImageKey() const { return imageKey; }
    void SetImageKey(unsigned int key) { imageKey = key; }

    // Takes the package's description (the engine does this while it builds a form).
    virtual void ApplyDef(const DUVUWSFrame::NodeDef& def);

    // Read and written directly by the forms.
    DUVUCNode* next;
    DUVUCNode* firstChild;
    int tag;
    int id;
    int visible;
    int enabled;
    int focused;
    NodeObserver* observer;

protected:
    DUVUCNode(DUVUWSEngine* engine, int kind);
    int StepMove(); // 1 when a slide ended in this step
    void DrawCaption(const TOVRect& r, int align, unsigned int colour);
    unsigned short Colour565(unsigned int rgb) const;

    DUVUCNode* parent;
    DUVUWSEngine* engine;
    int kind;
    TOVPoint pos, size, initPos, endPos, tgtPos, moveFrom;
    int moving, moveStart, moveMs;
    int fadeFactor;
    unsigned int bg, fg, border, focusColour, imageKey;
    int fontIndex;
    TOVFont* font;
    TOVString text;
    int hasText;
    int textNo;
    int textMode;
    unsigned int flags;
    int extra[4];

private:
    // 1 when n may join a tree beside or below this node: it is in none and is not this node.
    int CanTake(const DUVUCNode* n) const { return n && n != this && !n->parent && !n->next; }
    // Links such an n in at slot (this node's next or first child) under p.
    int TakeAt(DUVUCNode* n, DUVUCNode* p, DUVUCNode*& slot);
};
