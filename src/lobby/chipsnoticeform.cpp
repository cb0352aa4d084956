/*
 * Allocates the notice without throwing; its behaviour comes from ConfirmForm.
 */
#include "chipsnoticeform.h"

#include <new>

ChipsNoticeForm* ChipsNoticeForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame) {
    return new (std::nothrow) ChipsNoticeForm(engine, frame);
}
