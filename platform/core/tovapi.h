#pragma once
// Everything the platform library shows its users carries TOV_API; the rest of libtov.so stays hidden.
#define TOV_API __attribute__((visibility("default")))
