#pragma once
#include "menuformbase.h"
#include "softkeysowner.h"

class AppData;
class RoomTable;
class RoomUser;
class TOVStrings;

// The lobby's command menu (frame type 2029, index 1 of LobbyUI.UWP). It shows only the items that make sense
// for the menu mode the lobby computed from the focus and the selection, and one item per stored friend
// under 2034. The lobby carries out the chosen item; the form only closes.
class LobbyMenuForm : public MenuFormBase {
public:
    enum { kTypeId = 2029, kMenuPane = 2030, kSelectKey = 2027, kBackKey = 2028, kCloseKey = 2037 };
    enum { kKeyCloseMs = 200, kChosenCloseMs = 300 };
    // Items the form shows or hides.
    enum {
        kUserPage = 2001,
        kAddFriend = 2002,
        kChatParent = 2003,
        kBlock = 2004,
        kUnblock = 2005,
        kSettings = 2006,
        kRankPage = 2007,
        kCommon2008 = 2008,
        kInvite = 2009,
        kSitDown = 2010,
        kLeave = 2011,
        kGoToTable = 2012,
        kOwnTable2013 = 2013,
        kCommon2014 = 2014,
        kKeptItem = 2031, // never hidden
        kQuit = 2032,
        kNoticePage = 2033,
        kFriends = 2034, // owns the friends sub-menu
        kAbout = 2035,
        kSeatSelect = 2036,
        kChips2039 = 2039,
        kServerPage = 2043
    };
    enum { kFriendItemBase = 0x10100 };

    // What the menu reads of the lobby that opened it. The lobby outlives the form.
    class Lobby : public SoftKeysOwner {
    public:
        virtual AppData* GetAppData() = 0;
        virtual RoomUser* GetOwnUser() = 0;
        // The user the menu was opened for while that user is listed; NULL otherwise.
        virtual RoomUser* GetMenuTarget() = 0;
        virtual RoomTable* GetTable(int t) = 0; // NULL when t is not a row
        virtual const TOVStrings& GetFriendKeys() = 0;
        virtual int IsSeatSelectMode() = 0; // the tables list's seat-select mode

    protected:
        ~Lobby() {}
    };

    static LobbyMenuForm* Create(DUVUWSEngine* engine, DUVUWSFrame* frame); // NULL when it cannot be made

    int InitForm() override;
    int OnNodeEvent(int nodeId, int event, int param) override;
    int OnMenuItemChosen(int itemId) override;

    // Hides the top-level items and shows those of the mode (1..9; 10..12 show none of their own; any other
    // mode leaves the package's items), then the friends, the about item and the friends' enabled flags.
    int BuildMenu(int mode);

    DUVUCNode* closeKey; // NULL when the package lacks it
    int menuMode;        // the lobby's menuMode, stored before InitForm
    Lobby* lobby;        // set by the lobby right after creation; not owned

protected:
    LobbyMenuForm(DUVUWSEngine* engine, DUVUWSFrame* frame);
    ~LobbyMenuForm() override {}

    SoftKeysOwner* SoftKeys() override { return lobby; }

private:
    void ShowCommonItems();
    // The target user's friend and block items; 1 when the target is listed.
    void ShowTargetItems();
    // 1 when the target sits at a table other than the own one that still has a free seat.
    int TargetTableReachable();
    void AppendFriendItems();
};
