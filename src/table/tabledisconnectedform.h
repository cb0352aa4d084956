#pragma once
#include "confirmform.h"

// Tells the user that the connection is lost (frame type 10001, index 9 of PlayUI.uwp). Either key ends the
// table: it fades out and the application saves its settings and ends. Nothing is sent.
class TableDisconnectedForm : public ConfirmForm {
public:
    enum { kTypeId = 10001, kKey1 = 10002, kKey2 = 10003, kExitCode = 5 };

    // What the form calls of the table. The table outlives the form.
    class Table {
    public:
        // Fades out in 500 ms to end with the exit code; the table's main form closes in 200 ms.
        virtual void EndTable(int exitCode) = 0;

    protected:
        ~Table() {}
    };

    static TableDisconnectedForm* Create(DUVUWSEngine* engine,
                                         DUVUWSFrame* frame); // NULL when it cannot be made

    Table* table; // given by the opener after the form is shown; not owned

protected:
    TableDisconnectedForm(DUVUWSEngine* engine, DUVUWSFrame* frame);
    ~TableDisconnectedForm() override {}

    void OnAnswer(int nodeId) override;
};
