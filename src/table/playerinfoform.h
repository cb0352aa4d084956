#pragma once
#include "keyedform.h"
#include "tableseatview.h"

class AppData;

// The players at the table (frame type 5001, index 4 of PlayUI.uwp): for each display seat its name (cut to
// 41 pixels), level, chips and a 32 x 32 avatar picture loaded through the host. Set once when the form
// opens; it does not follow later changes.
class PlayerInfoForm : public KeyedForm {
public:
    enum { kTypeId = 5001, kCloseKey1 = 5002, kCloseKey2 = 5003, kCloseKey3 = 5040, kCloseMs = 350 };
    enum {
        kSeatBase = 5005,  // b = kSeatBase + 7 * s: name b, b + 1; level b + 2, b + 3; chips b + 4, b + 5
        kPanelBase = 5004, // + 7 * s: the avatar's panel
        kFrameBase = 5032, // + s: the avatar's frame, shown while the seat is taken
        kSeatStep = 7,
        kSeats = 4,
        kNameWidth = 41,
        kAvatarSize = 32,
        kLevelPrefix = 23,
        kChipsPrefix = 24
    };

    // What the form reads of the table. The table outlives the form.
    class Table : public SoftKeysOwner {
    public:
        virtual AppData* GetAppData() = 0;
        virtual int GetSeat(int displaySeat, TableSeatView* out) = 0; // 0 when there is no such seat

    protected:
        ~Table() {}
    };

    static PlayerInfoForm* Create(DUVUWSEngine* engine, DUVUWSFrame* frame); // NULL when it cannot be made

    int InitForm() override;

    Table* table;           // set by the table right after creation; not owned
    DUVUWSEngine* uiEngine; // the table's UI engine, from InitForm

protected:
    PlayerInfoForm(DUVUWSEngine* engine, DUVUWSFrame* frame);
    ~PlayerInfoForm() override {}
    SoftKeysOwner* SoftKeys() override { return table; }

private:
    void SetName(int nodeId, const TOVString& name);
    void ShowTexts(int seat, const TableSeatView& s);
    void ShowAvatar(int seat, const TableSeatView& s);
};
