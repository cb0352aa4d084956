/*
 * Connects the window to the table scene: keys go to the table, and each paint asks it to draw
 * itself. The table pointer may be null, so each use tests it first, and Free tells the table
 * before dropping it.
 */
#include "tablemainform.h"

#include <new>

#include "duvuwsengine.h"
#include "tovcanvas.h"
#include "tovimage.h"

TableMainForm* TableMainForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame) {
    return new (std::nothrow) TableMainForm(engine, frame);
}

TableMainForm::TableMainForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
    : FormBase(engine, frame), leftKey(nullptr), rightKey(nullptr), table(nullptr) {}

void TableMainForm::Free() {
    // The scene keeps a plain pointer to this form; it must not outlive the form.
    if (table) table->OnMainFormGone();
    table = nullptr;
    leftKey = nullptr;
    rightKey = nullptr;
    FormBase::Free();
}

int TableMainForm::InitForm() {
    leftKey = Watch(kSoftKeyLeft);
    rightKey = Watch(kSoftKeyRight);
    return 0;
}

int TableMainForm::HandleFormMsg(unsigned long msg, unsigned long wparam, unsigned long) {
    if (table) table->OnTableKey(msg, wparam);
    return 0;
}

void TableMainForm::Draw() {
    DUVUCWinFrame::Paint();
    if (table) table->DrawTable();
    if (firstChild && visible) firstChild->Draw();
    // Drawn after the table and the child so that the prompt lies on top of both; the next sibling
    // follows last.
    if (table && table->IsPromptUp()) DrawPrompt();
    if (next) next->Draw();
}

void TableMainForm::DrawPrompt() {
    DUVUWSEngine* ui = GetEngine();
    TOVCanvas* c = ui ? ui->GetCanvas() : nullptr;
    // Uses the table without a test because Draw calls this only when one is set.
    TOVImage* image = table->GetPromptImage();
    if (!c || !image) return;
    image->Draw(c, kPromptX, kPromptY, 0, nullptr);
    TOVFont* font = ui->GetFont(0);
    if (!font) return;
    const TOVString text = ui->GetString(kPromptText);
    c->SetFont(font);
    // The text is centred on the image: 100 against 60 wide gives an offset of 20.
    const TOVPoint size = c->GetTextExtent(text);
    // Arithmetic shifts: a text wider than the image starts left of it.
    const int x = (image->width - size.x) >> 1;
    const int y = (image->height - size.y) >> 1;
    c->DrawText(text, x + kPromptX, y + kPromptY);
}
