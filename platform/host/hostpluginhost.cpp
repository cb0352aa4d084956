/*
 * Answers one settable name with the address of its own member, recording each request.
 */
#include "hostpluginhost.h"

HostPlugInHost::HostPlugInHost() : plugInName(u"DUVNoloPlugIn"), requests(0) {
    plugIn.tag = 0x504C4731;
}

void* HostPlugInHost::GetPlugIn(const TOVString& name) {
    ++requests;
    lastRequest = name;
    return name == plugInName ? &plugIn : nullptr;
}
