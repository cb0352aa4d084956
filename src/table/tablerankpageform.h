#pragma once
#include "pageformbase.h"
#include "softkeysowner.h"

// A rank list at the table (frame type 6001, index 5 of PlayUI.uwp), built from the server's ranking with
// the own row in the highlight colour. The form has no page until the table hands it a ranking.
class TableRankPageForm : public PageFormBase {
public:
    enum { kTypeId = 6001, kContinueKey = 6002, kLeaveKey = 6003, kAnchor = 6004, kCloseMs = 200 };
    enum { kMaxRows = 11 };

    // What the form calls of the table. The table outlives the form.
    class Table : public SoftKeysOwner {
    protected:
        ~Table() {}
    };

    static TableRankPageForm* Create(DUVUWSEngine* engine, DUVUWSFrame* frame); // NULL when it cannot be made

    // After the table has filled the rows: a page view of its own, showing them.
    void SetRanking(int ownRowIndex);

    int rankValues[kMaxRows];
    TOVString rankNames[kMaxRows];
    int rowCount;
    int firstRank;
    int ownRow;
    Table* table; // set by the table right after creation; not owned

protected:
    TableRankPageForm(DUVUWSEngine* engine, DUVUWSFrame* frame);
    ~TableRankPageForm() override {}
    void Answer(TOVStrings& values) override;
    SoftKeysOwner* SoftKeys() override { return table; }
};
