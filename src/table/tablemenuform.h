#pragma once
#include "menuformbase.h"
#include "softkeysowner.h"
#include "tableseatview.h"

class AppData;

// The table's in-game menu (frame type 2001, index 1 of PlayUI.uwp). It is built from the table's state at
// the moment it opens: the grid's selected action during the own turn, push-to-talk, the fixed entries and
// one add-friend entry per opponent who is not a friend yet. The table carries out the chosen item; the form
// stores a new friend itself and closes on every choice.
class TableMenuForm : public MenuFormBase {
public:
    enum { kTypeId = 2001, kMenuPane = 2015, kSelectKey = 2002, kBackKey = 2003, kCloseMs = 300 };
    enum {
        kCheck = 2004,
        kCall = 2005,
        kRaise = 2006,
        kFold = 2007,
        kTalk = 2008,
        kAlways = 2009,
        kFriends = 2012,
        kBet = 2016,
        kAddFriendBase = 2030 // + seat 1..3
    };

    // What the menu reads and calls of the table that opened it. The table outlives the form.
    class Table : public SoftKeysOwner {
    public:
        virtual int IsOwnTurn() = 0;      // the actor is the own user
        virtual int GetActionIndex() = 0; // the action grid's selected item; -1 none
        virtual int HasCheckLabels() = 0; // 1: check/bet, 0: call/raise
        virtual int GetSeat(int displaySeat, TableSeatView* out) = 0; // 0 when there is no such seat

    protected:
        ~Table() {}
    };

    static TableMenuForm* Create(DUVUWSEngine* engine, DUVUWSFrame* frame, AppData* app,
                                 Table* table); // NULL when it cannot be made

    int InitForm() override;
    int Update() override;
    int OnNodeEvent(int nodeId, int event, int param) override;
    int OnMenuItemChosen(int itemId) override;

    void BuildMenu();

    AppData* appData;
    Table* table;

protected:
    TableMenuForm(DUVUWSEngine* engine, DUVUWSFrame* frame, AppData* app, Table* table);
    ~TableMenuForm() override {}

    SoftKeysOwner* SoftKeys() override { return table; }

private:
    int ActionItem(); // the item of the grid's selection in the own turn; 0 none
    void ShowFriendItems();
};
