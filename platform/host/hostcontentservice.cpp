#include "hostcontentservice.h"

HostContentService::HostContentService() : ticks(0) {}

void HostContentService::Tick() {
    ++ticks;
}
