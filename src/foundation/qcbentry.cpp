// The module's one entry for the host. The library has no load-time work: nothing here runs until the host
// calls.
#include "gameapp.h"

extern "C" QCB_EXPORT GameApp* CreateTOVApp() {
    return GameApp::Create();
}
