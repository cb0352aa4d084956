#pragma once
// What the module shows its host. The version script qcb.map is the final word; this marks the same names
// in the code.
#define QCB_EXPORT __attribute__((visibility("default")))
