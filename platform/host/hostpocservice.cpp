#include "hostpocservice.h"

#include <new>

HostPocService* HostPocService::Create() {
    return new (std::nothrow) HostPocService();
}
