#pragma once
#include "tovstring.h"

// 1 when a picture path from the server has the plain form the host may load: a relative path inside the
// game folder, or an address of the hypertext transfer scheme; never a drive, a root, another scheme, a ".."
// element or a doubled separator (which would reach a host share or another server).
int IsPlainPicturePath(const TOVString& path);
