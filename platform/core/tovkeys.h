#pragma once

// Input the host delivers as HandleMsg(msg, param). The UI engine, the page view, the module's controls and
// scenes and the host's key script all read these, so they are named once here.
enum : unsigned int {
    KeyPress = 0x80000002u,    // param: a key code below
    KeyRelease = 0x80000001u,  // param: a key code below
    PointerDown = 0x80000004u, // param: x in the low 16 bits, y in the high 16 bits
    PointerMove = 0x80000007u,
    CharInput = 0x80000009u,  // param: one UTF-16 unit
    WheelScroll = 0x80000022u // param & 0xFF: WheelNext or WheelPrevious
};

// Key codes, the param of KeyPress and KeyRelease.
enum TOVKeyCode {
    KeySelect = 1,
    KeySoftLeft = 2,
    KeySoftRight = 3,
    KeyUp = 4,
    KeyDown = 5,
    KeyLeft = 6,
    KeyRight = 7
};

enum { WheelNext = 0x88, WheelPrevious = 0x78 };
