#pragma once
#include "qcbexport.h"

// The debug kit's exports, for the host and its other modules.
extern "C" {
QCB_EXPORT void tovxTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
QCB_EXPORT void tovxAssert(const char* expression, const char* file, unsigned int line);
QCB_EXPORT void tovxVerifyClass(const char* name, void* object, unsigned int size);
}
