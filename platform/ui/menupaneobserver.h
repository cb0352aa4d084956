#pragma once
#include "tovapi.h"

// Told when the current item of a menu changes (OnMenuEvent with the item id) and when an item is chosen.
class TOV_API MenuPaneObserver {
public:
    MenuPaneObserver() {}
    virtual int OnMenuEvent(int itemId) { return (void)itemId, 0; }
    virtual int OnMenuItemChosen(int itemId) { return (void)itemId, 0; }
    virtual ~MenuPaneObserver() {}
};
