/*
 * Allocates the quit form, giving null when memory runs out.
 */
#include "quitconfirmform.h"

#include <new>

QuitConfirmForm* QuitConfirmForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame) {
    return new (std::nothrow) QuitConfirmForm(engine, frame);
}
