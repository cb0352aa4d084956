#include "hostcontentservice.h"

#include "tovpath.h"

HostContentService::HostContentService() : ticks(0) {}

void HostContentService::Tick() {
    ++ticks;
}

int HostContentService::FetchPicture(const TOVString& path, unsigned char** bytes, int* size) {
    *bytes = nullptr;
    *size = 0;
    // IsSafeRelative refuses every scheme, so an http address is not fetched either.
    if (!TOVPath::IsSafeRelative(path)) return -1;
    TOVString full = folder + path;
    char host[TOVPath::kMaxPath];
    if (!TOVPath::ToHost(full, host, (int)sizeof host)) return -1;
    return TOVPath::ReadFile(host, bytes, size) == 0 ? 0 : -1;
}
