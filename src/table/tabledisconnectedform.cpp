#include "tabledisconnectedform.h"

#include <new>

TableDisconnectedForm* TableDisconnectedForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame) {
    return new (std::nothrow) TableDisconnectedForm(engine, frame);
}

TableDisconnectedForm::TableDisconnectedForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
    : FormBase(engine, frame), table(nullptr) {}

int TableDisconnectedForm::InitForm() {
    Watch(kKey1);
    Watch(kKey2);
    return 0;
}

int TableDisconnectedForm::OnNodeEvent(int nodeId, int event, int) {
    if (event != 1 || (nodeId != kKey1 && nodeId != kKey2)) return 1;
    if (table) table->EndTable(kExitCode);
    CloseForm(kCloseMs);
    return 1;
}
