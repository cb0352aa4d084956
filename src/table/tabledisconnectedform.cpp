/*
 * Gives both confirm keys one outcome: the answer's node id is ignored, and the table, if set,
 * ends with exit code 5.
 */
#include "tabledisconnectedform.h"

#include <new>

TableDisconnectedForm* TableDisconnectedForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame) {
    return new (std::nothrow) TableDisconnectedForm(engine, frame);
}

TableDisconnectedForm::TableDisconnectedForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
    : ConfirmForm(engine, frame, kKey1, kKey2), table(nullptr) {}

void TableDisconnectedForm::OnAnswer(int) {
    if (table) table->EndTable(kExitCode);
}
