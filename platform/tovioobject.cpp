#include "tovioobject.h"

// The base knows no format: a subclass that can be loaded or saved overrides these.
int TOVIoObject::LoadFmFile(const TOVString&) {
    return kDamaged;
}

int TOVIoObject::SaveToFile(const TOVString&) {
    return kWriteFailed;
}
