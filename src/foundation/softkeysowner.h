#pragma once

// What a form asks of the scene that opened it when it goes: the scene's soft keys back. Each form's own
// interface to its scene starts from this one and adds only what that form reads or asks; the scene
// implements it once for all of them.
class SoftKeysOwner {
public:
    virtual void SlideInSoftKeys() = 0;

protected:
    ~SoftKeysOwner() {}
};
