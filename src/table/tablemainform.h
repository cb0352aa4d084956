#pragma once
#include "formbase.h"

class TOVControl;
class TOVImage;

// The root form of the table screen (frame type 1001, index 0 of PlayUI.uwp). It has no logic of its own:
// it carries the two soft keys (they act through the scene's commands), hands every input message to the
// table, and when drawn lets the table paint itself between the form's background and its keys, then paints
// the after-hand prompt over them.
class TableMainForm : public FormBase {
public:
    enum { kTypeId = 1001, kSoftKeyLeft = 1002, kSoftKeyRight = 1003 };
    enum { kPromptX = 2, kPromptY = 277, kPromptText = 53 };

    // What the form reads and calls of the table scene that opened it. The scene outlives the form.
    class Table {
    public:
        // The table's key handling: the chat-input key, then the action grid.
        virtual int OnTableKey(unsigned long msg, unsigned long param) = 0;
        // The table over the form's background: board, seats, chips, banners, countdown, action grid.
        virtual void DrawTable() = 0;
        virtual int IsPromptUp() = 0; // the after-hand prompt is shown or answered
        virtual TOVImage* GetPromptImage() = 0;
        // The form is being freed: the scene forgets it.
        virtual void OnMainFormGone() = 0;

    protected:
        ~Table() {}
    };

    static TableMainForm* Create(DUVUWSEngine* engine, DUVUWSFrame* frame); // NULL when it cannot be made

    void Free() override;
    int InitForm() override;
    int HandleFormMsg(unsigned long msg, unsigned long wparam, unsigned long lparam) override;
    void Draw() override;

    DUVUCNode* leftKey; // NULL until InitForm, or when the package lacks it
    DUVUCNode* rightKey;
    Table* table; // set by the scene right after creation; not owned

protected:
    TableMainForm(DUVUWSEngine* engine, DUVUWSFrame* frame);
    ~TableMainForm() override {}

private:
    void DrawPrompt();
};
