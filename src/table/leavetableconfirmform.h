#pragma once
#include "formbase.h"

// Asks before the user leaves the table (frame type 3001, index 2 of PlayUI.uwp). The table itself leaves
// on 3002 and slides its soft keys in on 3003; the form only closes.
class LeaveTableConfirmForm : public FormBase {
public:
    enum { kTypeId = 3001, kLeaveKey = 3002, kStayKey = 3003, kCloseMs = 200 };

    static LeaveTableConfirmForm* Create(DUVUWSEngine* engine,
                                         DUVUWSFrame* frame); // NULL when it cannot be made

    int InitForm() override;
    int OnNodeEvent(int nodeId, int event, int param) override;

    DUVUCNode* leaveKey; // NULL when the package lacks it
    DUVUCNode* stayKey;

protected:
    LeaveTableConfirmForm(DUVUWSEngine* engine, DUVUWSFrame* frame);
    ~LeaveTableConfirmForm() override {}
};
