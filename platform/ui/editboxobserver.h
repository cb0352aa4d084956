#pragma once
#include "tovapi.h"

// Told about an edit box's events (event 1: Enter) and after every change of its text by the user.
class TOV_API EditBoxObserver {
public:
    EditBoxObserver() {}
    virtual int OnEditEvent(int nodeId, int event) { return (void)nodeId, (void)event, 0; }
    virtual int OnTextChanged(int nodeId) { return (void)nodeId, 0; }
    virtual ~EditBoxObserver() {}
};
