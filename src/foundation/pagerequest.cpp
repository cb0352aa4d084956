/*
 * Turns a raw control message into a string list and compares its first or second string, checking
 * the size before each index so that a missing or short list simply gives 0.
 */
#include "pagerequest.h"

#include "scenebase.h"

TOVStrings* PageRequest::List(unsigned long msg, unsigned long param) {
    if (msg != PageValueRequest || param == 0) return nullptr;
    TOVStrings* v = reinterpret_cast<TOVStrings*>(param);
    return v->GetSize() > 0 ? v : nullptr;
}

int PageRequest::IsName(const TOVStrings* v, const char16_t* name) {
    return v && v->GetSize() >= 1 && (*v)[0] == name;
}

int PageRequest::IsAttribute(const TOVStrings* v, const char16_t* attribute) {
    return v && v->GetSize() >= 2 && (*v)[1] == attribute;
}
