/*
 * Creates a plain window node, null when memory runs out.
 */
#include "duvucwin.h"

#include <new>

DUVUCWin* DUVUCWin::Create(DUVUWSEngine* engine) {
    return new (std::nothrow) DUVUCWin(engine, KindPlain);
}
