/*
 * Gives a scene its owner, canvas and full-screen update rectangle, whose edges are inclusive: 240
 * by 320 gives (0, 0, 239, 319).
 */
#include "scenebase.h"

#include "tovcanvas.h"
#include "tovengine.h"

void SceneBase::AttachToHost(TOVEngine* engine, SceneBase* newOwner) {
    owner = newOwner;
    canvas = engine ? engine->GetCanvas() : nullptr;
    if (canvas) updateRect = TOVRect(0, 0, canvas->GetWidth() - 1, canvas->GetHeight() - 1);
}
