#pragma once
#include "tovapi.h"

class DUVUWSFrame;
class DUVUCForm;

// The scene's side of a workspace engine: every activation of a node or menu item (event 1), and the form
// object of a frame while the engine builds it.
class TOV_API UWSEngineObserver {
public:
    UWSEngineObserver() {}
    virtual int OnCommand(int commandId, int event, int param) {
        return (void)commandId, (void)event, (void)param, 0;
    }
    virtual DUVUCForm* CreateForm(DUVUWSFrame* frame) { return (void)frame, nullptr; }
    virtual ~UWSEngineObserver() {}
};
