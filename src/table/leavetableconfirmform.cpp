/*
 * Makes the leave confirmation, or null when memory is short.
 */
#include "leavetableconfirmform.h"

#include <new>

LeaveTableConfirmForm* LeaveTableConfirmForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame) {
    return new (std::nothrow) LeaveTableConfirmForm(engine, frame);
}
