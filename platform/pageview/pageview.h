#pragma once
#include "kwllayout.h"
#include "tovapi.h"
#include "tovcontrol.h"
#include "tovstring.h"

class ContentService;
class TOVCanvas;
class TOVEngine;
class TOVFont;
class TOVImage;
class TOVImgManager;

// The host's page view: shows a page of the markup (see KWLLayout) from the game folder, scrolls it with
// the up and down keys, moves the focus between its links and follows a link with select or a pointer press.
// While it lays a page out it asks its observers for values with HandleCtrlMsg(view, 0xC000000F, list).
//
// Style bits: 1 draws the view's background, 2 lets keys scroll and move between links, 4 keeps a scroll bar
// on the right edge. Theme colours: slot 1 text, 2 links, 3 and 4 the focused link's two flash colours; 0
// leaves the font's colour. Theme image slot 0 is the rule (<hr>).
class TOV_API PageView : public TOVControl, private KWLLayout::Host {
public:
    enum : unsigned long { kValueRequest = 0xC000000Fu };
    enum { kThemeSlots = 32, kMaxPageBytes = 256 * 1024, kScrollBarWidth = 4, kMargin = 2, kFlashMs = 400 };

    // What the host's query (1, 257) gives: a new view with one reference, set up by Create.
    static PageView* New();

    int Create(TOVEngine* host, ContentService* content, int, TOVCanvas* canvas, const TOVPoint& pos,
               const TOVPoint& size, TOVFont* textFont, TOVFont* linkFont, TOVFont* preFont, int style);
    // "file\" + a path inside the game folder, with "#lastline" to start at the end. Any other address
    // (another scheme, "..", a path outside the game folder) loads nothing and leaves an empty page: -1.
    // A missing or unreadable file gives -1 too; 0 when the page was laid out.
    int LoadPage(const TOVString& address, int, const TOVString&, const TOVString&, int, int);
    TOVPoint GetViewSize(); // the page area (without the scroll bar)
    virtual void SetImageSource(TOVImgManager* images) { imageSource = images; }
    TOVImgManager* GetImageSource() const { return imageSource; }
    virtual void SetThemeImage(int slot, int imageIndex);
    virtual void SetThemeColor(int slot, unsigned long colour);
    int GetThemeImage(int slot) const;
    unsigned long GetThemeColor(int slot) const;

    void Paint() override;
    int Update(int) override;
    int HandleMsg(unsigned long msg, unsigned long param) override;

    int IsPageOpen() const { return pageOpen; }
    const TOVString& GetAddress() const { return address; }
    int GetScroll() const { return scroll; }
    int GetMaxScroll();
    int GetContentHeight() const { return layout.height; }
    int GetFocusedLink() const { return focusLink; }
    const KWLLayout& GetLayout() const { return layout; }

    void Free() override;

protected:
    PageView();
    ~PageView() override;

private:
    int RequestName(const TOVString& name, TOVString* value) override;
    int RequestAttribute(const TOVString& name, TOVString* value) override;
    TOVImage* LoadPageImage(const TOVString& path, int fromTemplate) override;
    TOVFont* GetPageFont(int which) override;

    int ToGamePath(const TOVString& path, TOVString* out); // 1 when path is a file inside the game folder
    void ClearPage();
    void ScrollBy(int dy);
    void FocusLink(int step);
    void FollowLink(int index);
    TOVString DataFolder();

    TOVEngine* hostEngine;
    ContentService* content;
    TOVFont* fonts[3];
    int style;
    TOVImgManager* imageSource;
    int themeImages[kThemeSlots];
    unsigned long themeColours[kThemeSlots];
    TOVString address;
    TOVString pageFolder; // the folder of the open page, for its relative links
    int pageOpen;
    int scroll;
    int focusLink;
    int following;
    int laying;
    KWLLayout layout;
    std::vector<TOVImage*> pageImages; // owned
};
