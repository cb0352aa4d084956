// Commands of the table's keys, menus and forms, and the action choice.
#include "qcbplayui.h"

#include "tovcontrol.h"

int PlayUI::OnTableKey(unsigned long msg, unsigned long param) {
    if (controlChain) controlChain->HandleMsg(msg, param);
    return 0;
}

int PlayUI::HandleCtrlMsg(TOVControl* ctrl, unsigned long msg, unsigned long param) {
    (void)ctrl;
    (void)msg;
    (void)param;
    return 0;
}

int PlayUI::OnCommand(int commandId, int event, int param) {
    (void)commandId;
    (void)event;
    (void)param;
    return 0;
}
