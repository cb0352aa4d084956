#pragma once
#include "confirmform.h"

// Asks before the user leaves the table (frame type 3001, index 2 of PlayUI.uwp). The table itself leaves
// on 3002 and slides its soft keys in on 3003; the form only closes.
class LeaveTableConfirmForm : public ConfirmForm {
public:
    enum { kTypeId = 3001, kLeaveKey = 3002, kStayKey = 3003 };

    static LeaveTableConfirmForm* Create(DUVUWSEngine* engine,
                                         DUVUWSFrame* frame); // NULL when it cannot be made

protected:
    LeaveTableConfirmForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
        : ConfirmForm(engine, frame, kLeaveKey, kStayKey) {}
    ~LeaveTableConfirmForm() override {}
};
