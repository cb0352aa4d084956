// The table messages: what the connection offers, and applying the queued one.
#include "qcbplayui.h"

int PlayUI::OnConnectionMessage(int code, const void* data, int length) {
    (void)code;
    (void)data;
    (void)length;
    return 0;
}

int PlayUI::OnTableMessage(int code, const void* data, int length) {
    (void)code;
    (void)data;
    (void)length;
    return 0;
}
