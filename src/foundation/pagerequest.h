#pragma once
#include "tovstring.h"

// Reading the page view's value requests (HandleCtrlMsg(view, PageValueRequest, list)) in the page forms.
class PageRequest {
public:
    // The request's list; NULL for another message, a missing list or a list without strings, which no
    // form answers.
    static TOVStrings* List(unsigned long msg, unsigned long param);
    // The name shape: v[0] is the name.
    static int IsName(const TOVStrings* v, const char16_t* name);
    // The attribute shape: v[1] is the attribute's name (only when the list holds two strings or more).
    static int IsAttribute(const TOVStrings* v, const char16_t* attribute);
};
