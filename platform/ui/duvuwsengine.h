#pragma once
#include <vector>

#include "tovapi.h"
#include "tovobject.h"
#include "tovstring.h"
#include "uwppackage.h"

class DUVUCForm;
class DUVUCNode;
class DUVUWSFrame;
class TOVCanvas;
class TOVEngine;
class TOVFont;
class TOVImage;
class UWSEngineObserver;

// The workspace engine of a scene: loads one UI package, builds forms from its frames (the scene's
// CreateForm gives the form object), slides, updates and draws the open forms and routes input to the
// topmost one. The open forms are the children of the root node, drawn in order: a later form covers an
// earlier one.
class TOV_API DUVUWSEngine : public TOVObject {
public:
    static DUVUWSEngine* Create();

    int ResetEngine(TOVEngine* host, int, int); // keeps the host engine; 0
    void SetLanguage(int l) { language = l; }
    int GetLanguage() const { return language; }
    // 0 ok; -1 the file is missing; -2 it is damaged. On failure the engine holds no package at all.
    int LoadPackage(const TOVString& path);
    int LoadPackageBytes(const unsigned char* data, int size, const TOVString& folder);
    void SetCanvas(TOVCanvas* c) { canvas = c; }
    TOVCanvas* GetCanvas() const { return canvas; }
    void SetObserver(UWSEngineObserver* o) { observer = o; }
    UWSEngineObserver* GetObserver() const { return observer; }
    TOVEngine* GetHostEngine() const { return host; }

    DUVUWSFrame* GetFrame(int index); // NULL for an index the package lacks
    int GetFrameCount() const { return package.GetFrameCount(); }
    // Asks the observer for the form, builds its nodes from the frame, runs InitForm and keeps a reference
    // of its own; the caller gets the form with the caller's reference. NULL when there is no frame, no
    // observer or no form for the frame's type id.
    DUVUCForm* CreateNodeByFrame(DUVUWSFrame* frame, DUVUCNode* parent);

    int Update(); // slides, every form's Update, then the release of forms that have moved out
    void Render();
    int HandleMsg(unsigned long msg, unsigned long param, unsigned long lparam);

    TOVString GetString(int number); // the engine's language, else language 1; empty when neither has it
    const TOVString* FindString(int number) const; // the same without a copy; NULL when neither has it
    unsigned long ConvertColor(unsigned long rgb); // 0xRRGGBB to RGB565
    TOVImage* GetImage(unsigned int key);          // borrowed; NULL when the package lacks it
    TOVFont* GetFont(int index);                   // borrowed; the package's fonts in order
    TOVFont* GetFontByKey(unsigned int key);
    int GetFontCount() const { return fontCount; }
    DUVUCNode* GetRootNode() { return root; }
    DUVUCForm* GetTopForm(); // the topmost shown form that is not closing; NULL when none
    // Closes every open form at once, without a slide, and keeps the package: for a scene that starts over.
    void CloseAllForms();

    // Reports an activation: to the node's observer, then to the scene.
    void ReportActivation(DUVUCNode* node, int param);
    void ReportCommand(int id, int event, int param);
    int Now() const;

    void Free() override;
    void Releasei() override { delete this; }

    // Written directly by the scenes.
    UWSEngineObserver* observer;
    int language;

protected:
    DUVUWSEngine();
    ~DUVUWSEngine() override;

private:
    void ClearPackage();
    DUVUCNode* BuildNode(const DUVUWSFrame::NodeDef& def);
    void RouteKey(DUVUCForm* form, int code);
    void RoutePointer(DUVUCForm* form, unsigned long msg, unsigned long param);
    void ReleaseMovedOut();

    TOVEngine* host;
    TOVCanvas* canvas;
    DUVUCNode* root;
    UWPPackage package;
    enum { kMaxFonts = 16 };
    TOVFont* fonts[kMaxFonts];
    unsigned int fontKeys[kMaxFonts];
    int fontCount;
    DUVUCNode* dragging; // the scroll bar the pointer holds
    std::vector<DUVUCNode*> spareForms; // Update's list of forms, kept so that a frame allocates nothing
};
