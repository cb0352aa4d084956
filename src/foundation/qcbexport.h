#pragma once
// What the module shows its host. The version script qcb.map is the final word; this marks the same names
// in the code.
#define QCB_EXPORT __attribute__((visibility("default")))
// Helpers inside an exported class that other modules have no business calling.
#define QCB_HIDDEN __attribute__((visibility("hidden")))
