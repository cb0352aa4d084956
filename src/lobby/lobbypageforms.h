#pragma once
// The lobby's page forms: the about page, the rank and help page and the server's pages. Each shows a page
// of the game folder or of the server in a page view from the host and answers the page's value requests.
#include "pageformbase.h"
#include "softkeysowner.h"
#include "tovtypes.h"

class RoomUser;

// The about page (frame type 10001, index 7 of LobbyUI.UWP); it answers "version" from the data version.
// The page is clipped to the anchor's parent.
class AboutForm : public PageFormBase {
public:
    enum { kTypeId = 10001, kCloseKey1 = 10002, kCloseKey2 = 10003, kAnchor = 10004, kCloseMs = 200 };

    class Lobby : public SoftKeysOwner {
    protected:
        ~Lobby() {}
    };

    static AboutForm* Create(DUVUWSEngine* engine, DUVUWSFrame* frame); // NULL when it cannot be made

    int InitForm() override;
    void Draw() override;
    int OpenAboutPage();

    // "major.minor" with two digits of minor, from the data version's two halves.
    static TOVString VersionText(int dataVersion);

    Lobby* lobby; // set by the lobby right after creation; not owned
    TOVRect clip;

protected:
    AboutForm(DUVUWSEngine* engine, DUVUWSFrame* frame);
    ~AboutForm() override {}
    void Answer(TOVStrings& values) override;
    SoftKeysOwner* SoftKeys() override { return lobby; }
};

// The rank page (mode 6: week, month and total tables from the lobby's rank rows and the own statistics) or
// the help page (mode 7: image paths below the data folder), frame type 5001, index 4 of LobbyUI.UWP.
class LobbyRankHelpPageForm : public PageFormBase {
public:
    enum { kTypeId = 5001, kCloseKey1 = 5002, kCloseKey2 = 5003, kAnchor = 5004, kCloseMs = 350 };
    enum { kRankMode = 6, kHelpMode = 7, kRankTitle = 9001, kHelpTitle = 9002 };
    enum { kCashLimit = 99999999 };

    class Lobby : public SoftKeysOwner {
    public:
        // Rows 0..14: week 0..4, month 5..9, total 10..14; the names kept escaped for page markup.
        virtual const TOVString& GetRankName(int row) = 0;
        virtual const TOVString& GetRankScore(int row) = 0;
        virtual RoomUser* GetOwnUser() = 0;

    protected:
        ~Lobby() {}
    };

    static LobbyRankHelpPageForm* Create(DUVUWSEngine* engine, DUVUWSFrame* frame);

    int OpenModePage(); // the page of the mode set, with its title shown
    int ReloadPage();   // rank mode only: every cell is asked for again

    // The text a rank cell of the page shows (with its tags); values[0] unchanged for a name it does not know.
    TOVString RankCell(const TOVString& name, int* known);

    int mode;
    Lobby* lobby; // set by the lobby right after creation; not owned

protected:
    LobbyRankHelpPageForm(DUVUWSEngine* engine, DUVUWSFrame* frame);
    ~LobbyRankHelpPageForm() override {}
    void Answer(TOVStrings& values) override;
    SoftKeysOwner* SoftKeys() override { return lobby; }

private:
    TOVString FitCell(const TOVString& text, int percent);
};

// The server's pages (frame type 8001, index 6 of LobbyUI.UWP): the loading page first, then the page whose
// address the lobby sets: a user's page, the notice page or the server page.
class ServerPageForm : public PageFormBase {
public:
    enum { kTypeId = 8001, kAnchor = 8003, kCloseKey1 = 8004, kCloseKey2 = 8005, kCloseMs = 350 };
    enum : unsigned { kTextColor1 = 9552867u, kTextColor2 = 16777215u };

    // The page view is created at (x, y) (Lobby.ini, section KWL).
    static ServerPageForm* Create(DUVUWSEngine* engine, DUVUWSFrame* frame, int x, int y);

    int InitForm() override; // needs appData: the loading page is opened here
    // Loads the page address again; an empty address keeps the page shown.
    int Reload();

protected:
    ServerPageForm(DUVUWSEngine* engine, DUVUWSFrame* frame, const Look& look);
    ~ServerPageForm() override {}
    void Answer(TOVStrings& values) override;
};
