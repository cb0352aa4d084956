/*
 * Allocates labels, giving NULL when memory runs out.
 */
#include "duvuclabel.h"

#include <new>

DUVUCLabel* DUVUCLabel::Create(DUVUWSEngine* engine) {
    return new (std::nothrow) DUVUCLabel(engine);
}
