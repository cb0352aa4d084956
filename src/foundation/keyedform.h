#pragma once
#include "formbase.h"
#include "softkeysowner.h"

// A form its own keys end. A close key closes it over the form's close time; a leave key leaves it shown
// while the scene goes on without it (the table fades out). Either one then gives the scene its soft keys
// back, unless the form has no scene to give them to: that scene brings them back itself on the same ids.
class KeyedForm : public FormBase {
public:
    struct Keys {
        int close[3]; // 0: no key
        int leave;    // 0: none
        int closeMs;
    };

    int InitForm() override; // watches the keys
    int OnNodeEvent(int nodeId, int event, int param) override;

protected:
    KeyedForm(DUVUWSEngine* engine, DUVUWSFrame* frame, const Keys& keys);
    ~KeyedForm() override {}

    // Who gets the soft keys back when a key ends the form; NULL: nobody.
    virtual SoftKeysOwner* SoftKeys() { return nullptr; }

private:
    int IsCloseKey(int nodeId) const;

    const Keys keys;
};
