#pragma once
#include "formbase.h"
#include "scrollbarobserver.h"

class AppData;
class LobbyLayout;
class RoomUser;
class TableListGrid;
class TOVControl;
class UserListGrid;

// The root form of the lobby screen (frame type 1001, index 0 of LobbyUI.UWP): the background, the soft keys,
// the language logo, the scroll bars of the tables list, the users list and the information log, and the
// two counters. It has no logic of its own: input goes to the lobby's lists, a dragged bar moves its list,
// and while it draws, the lobby paints its lists, log and popup over the form's nodes and under every form
// opened later.
class LobbyMainForm : public FormBase, public ScrollBarObserver {
public:
    enum {
        kTypeId = 1001,
        kLogoNode = 1004, // shown for every language but 2
        kLogoNodeLanguage2 = 1005,
        kTablesBar = 1010,
        kUsersBar = 1011,
        kInfoBar = 1012,
        kUserCountLabel = 1013,
        kChipsLabel = 1014
    };

    // What the form reads and calls of the lobby scene that opened it. The lobby outlives the form.
    class Lobby {
    public:
        // The lobby's list handling of a key, pointer or wheel message.
        virtual int HandleInput(unsigned long msg, unsigned long param) = 0;
        // The lobby's own drawing over its lists: arrows, bot-mode key, information log, info popup.
        virtual void Draw() = 0;
        virtual AppData* GetAppData() = 0;
        virtual LobbyLayout* GetLayout() = 0;
        virtual TOVControl* GetControlChain() = 0; // the users grid with the tables grid linked after it
        virtual TableListGrid* GetTablesGrid() = 0;
        virtual UserListGrid* GetUsersGrid() = 0;
        virtual RoomUser* GetOwnUser() = 0;
        virtual int GetRoomUserCount() = 0;
        virtual void HidePopup() = 0; // the info popup's timer to 0
        virtual int GetInfoLineCount() = 0;
        virtual void SetInfoLast(int line) = 0; // the log line shown on the bottom row

    protected:
        ~Lobby() {}
    };

    static LobbyMainForm* Create(DUVUWSEngine* engine, DUVUWSFrame* frame); // NULL when it cannot be made

    int InitForm() override;
    int HandleFormMsg(unsigned long msg, unsigned long wparam, unsigned long lparam) override;
    int OnScroll(int nodeId, int position, int param) override;
    void Draw() override;
    // The lobby's part of the drawing: its lists, the two counters and the lobby's own drawing.
    void DrawLobbyContent();

    DUVUCNode* userCountLabel; // NULL when the package lacks it
    DUVUCNode* chipsLabel;
    Lobby* lobby; // set by the lobby right after creation; not owned
    DUVUCScrollBar* tablesBar;
    DUVUCScrollBar* usersBar;
    DUVUCScrollBar* infoBar;

protected:
    LobbyMainForm(DUVUWSEngine* engine, DUVUWSFrame* frame);
    ~LobbyMainForm() override {}

private:
    // What the two counters show, so that their texts are made again only when it changes.
    struct Shown {
        DUVUCNode* label;
        long long value; // outside any int while nothing is shown
    };
    static int Changed(Shown& shown, DUVUCNode* label, long long value);

    DUVUCScrollBar* SetUpBar(int nodeId, int maxPos, int bodySize);
    // The form's keys are touch targets only: keys belong to the lists, so no key of the form keeps the
    // focus.
    void DropKeyFocus(DUVUCNode* from);

    Shown shownUserCount;
    Shown shownChips;
};
