#pragma once
#include <vector>

#include "tovapi.h"
#include "tovstring.h"

// One frame of a UI package: the type id of its form and the form's node tree, as read from the package.
// Node 0 is the form itself; every other node names an earlier node as its parent. The package owns its
// frames; callers borrow them.
class TOV_API DUVUWSFrame {
public:
    enum { kNoColour = 0xFFFFFFFFu };
    // Node flags of the package.
    enum {
        FlagHidden = 1,
        FlagDisabled = 2,
        FlagFocused = 4,
        FlagSoftLeft = 8,   // activated by key code 2
        FlagSoftRight = 16, // activated by key code 3
    };
    struct NodeDef {
        int kind;
        int parent; // index of an earlier node; -1 for node 0
        int id;
        int x, y, w, h;
        int textNo;                         // UI text number, 0 for none
        unsigned int bg, fg, border, focus; // 0xRRGGBB or kNoColour
        unsigned int imageKey;              // 0 for none
        int font;                           // engine font index
        unsigned int flags;
        int extra[4]; // by kind: scroll bar max, body, position, step; edit box max length, numeric;
                      // menu pane line height; label alignment, text mode
        TOVString caption;
    };

    DUVUWSFrame() : typeId(0), index(-1) {}
    int GetTypeId() const { return typeId; }
    int GetIndex() const { return index; }
    int GetNodeCount() const { return (int)nodes.size(); }
    const NodeDef* GetNode(int i) const { return i >= 0 && i < (int)nodes.size() ? &nodes[i] : nullptr; }

    int typeId;
    int index;
    std::vector<NodeDef> nodes;
};
