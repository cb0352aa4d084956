#pragma once
#include "formbase.h"
#include "softkeysowner.h"
#include "userkey.h"

class AppData;
class DUVUCPanel;
class RoomTable;
class RoomUser;
class TableListGrid;
class TOVObject;

// The four seats of the table selected in the lobby's tables list, with the seated users' names, for choosing
// a seat (frame type 13001, index 10 of LobbyUI.UWP). The lobby opens it only in the tables list's
// seat-select mode. Keys up, down, left and right choose seats 2, 3, 0 and 1 when they are empty or hold the
// own user; select (or OK) asks the lobby to seat the own user there.
class SeatSelectForm : public FormBase {
public:
    enum { kTypeId = 13001, kOkKey = 13002, kCancelKey = 13003, kFirstSeatNode = 13004, kTableLabel = 13008 };
    enum { kSeats = 4, kCloseMs = 350, kNameWidth = 55 };
    enum { kOkText = 21, kStayText = 22 };

    // What the form reads and asks of the lobby that opened it. The lobby outlives the form.
    class Lobby : public SoftKeysOwner {
    public:
        virtual AppData* GetAppData() = 0;
        virtual RoomUser* GetOwnUser() = 0;
        virtual TableListGrid* GetTablesGrid() = 0;
        virtual TOVString GetUiString(int number) = 0;
        virtual void PlayFocusSound() = 0;
        // Asks the server to seat the user at a row's table.
        virtual int JoinTable(RoomUser* user, int row, int seat) = 0;

    protected:
        ~Lobby() {}
    };

    static SeatSelectForm* Create(DUVUWSEngine* engine, DUVUWSFrame* frame); // NULL when it cannot be made

    void Free() override;
    int InitForm() override;
    int Update() override;
    int HandleFormMsg(unsigned long msg, unsigned long wparam, unsigned long lparam) override;
    int OnNodeEvent(int nodeId, int event, int param) override;

    // The table of the tables list's selected row; NULL when there is none.
    RoomTable* GetTable();

    DUVUCNode* okKey; // NULL when the package lacks it
    DUVUCNode* cancelKey;
    DUVUCNode* seatNodes[kSeats];
    TOVObject* pictures[kSeats]; // plain pointers; each seat's panel holds the picture
    UserKey seatKeys[kSeats];    // the user shown at each seat; (0, 0) empty
    int seatValues[kSeats];      // -1
    TOVString picturePath;
    int selectedSeat; // -1 none
    Lobby* lobby;     // set by the lobby right after creation; not owned

protected:
    SeatSelectForm(DUVUWSEngine* engine, DUVUWSFrame* frame);
    ~SeatSelectForm() override {}

private:
    // The children of a seat node, in package order: selection mark, picture panel, name label.
    DUVUCNode* SeatPart(int seat, int part);
    DUVUCPanel* SeatPanel(int seat);
    // The seat's picture; nothing is loaded for a path that is not a plain relative one.
    void ShowPicture(int seat, const TOVString& path);
    void ShowName(int seat, const TOVString& name);
    // The seat a key chooses; -1 for other keys.
    static int SeatOfKey(int key);
    int CanChoose(int seat);
    int IsOwnKey(const UserKey& key);
    void ChooseSeat(int seat);
    void TakeSeat();
};
