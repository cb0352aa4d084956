/*
 * Fills the nodes of the player list from a snapshot of each seat. InitForm asks the table for one
 * seat view at a time and passes it to ShowTexts, then to ShowAvatar, which gets a picture object
 * from the host and hands it to the seat's panel.
 */
#include "playerinfoform.h"

#include <new>

#include "appdata.h"
#include "duvucpanel.h"
#include "duvuwsengine.h"
#include "picturepath.h"
#include "tovcanvas.h"
#include "tovengine.h"
#include "tovphotoimage.h"

PlayerInfoForm* PlayerInfoForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame) {
    return new (std::nothrow) PlayerInfoForm(engine, frame);
}

PlayerInfoForm::PlayerInfoForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
    : KeyedForm(engine, frame, {{kCloseKey1, kCloseKey2, kCloseKey3}, 0, kCloseMs}), table(nullptr),
      uiEngine(nullptr) {}

void PlayerInfoForm::SetName(int nodeId, const TOVString& name) {
    DUVUCNode* n = Node(nodeId);
    if (!n) return;
    // The name is measured in the node's own font; without app data it is set uncut.
    AppData* app = table ? table->GetAppData() : nullptr;
    TOVString shown = name;
    if (app) app->FitTextToWidth(shown, name, kNameWidth, n->GetFont()); // cut without an ellipsis
    n->SetText(shown);
}

void PlayerInfoForm::ShowTexts(int seat, const TableSeatView& s) {
    // Seat 2 starts at 5005 + 14 = 5019: name in 5019 and 5020, level in 5021 and 5022, chips in
    // 5023 and 5024.
    const int b = kSeatBase + kSeatStep * seat;
    SetName(b, s.name);
    SetName(b + 1, s.name);
    TOVString level = (uiEngine ? uiEngine->GetString(kLevelPrefix) : TOVString()) + TOVString(s.level, 1);
    SetNodeText(b + 2, level);
    SetNodeText(b + 3, level);
    TOVString chips = (uiEngine ? uiEngine->GetString(kChipsPrefix) : TOVString()) + TOVString(s.chips, 1);
    SetNodeText(b + 4, chips);
    SetNodeText(b + 5, chips);
}

void PlayerInfoForm::ShowAvatar(int seat, const TableSeatView& s) {
    DUVUCNode* frame = Node(kFrameBase + seat);
    if (!frame) return;
    // A zero first key word marks an empty seat, whose frame is hidden.
    if (s.key.word0 == 0) {
        frame->SetVisible(0);
        return;
    }
    frame->SetVisible(1);
    // A path the server picked is loaded only in its plain form; otherwise the frame stays empty.
    AppData* app = table ? table->GetAppData() : nullptr;
    if (!app || !app->engine || !IsPlainPicturePath(s.avatarPath)) return;
    TOVPhotoImage* photo = static_cast<TOVPhotoImage*>(app->engine->Query(kHostNewPhotoImage));
    if (!photo) return;
    photo->SetContentService(app->contentService);
    photo->SetWidth(kAvatarSize);
    photo->SetHeight(kAvatarSize);
    TOVCanvas* canvas = uiEngine ? uiEngine->GetCanvas() : nullptr;
    photo->Load(s.avatarPath, canvas ? canvas->GetWidth() : 0, 2);
    DUVUCNode* panel = Node(kPanelBase + kSeatStep * seat);
    // The cast holds only for a panel, so the node's kind is tested first. The release below runs
    // in either case and gives up this method's reference even when no panel took the picture.
    if (panel && panel->GetKind() == DUVUCNode::KindPanel) static_cast<DUVUCPanel*>(panel)->SetGrpObject(photo);
    photo->Release(); // the panel keeps its own reference
}

int PlayerInfoForm::InitForm() {
    KeyedForm::InitForm();
    // Must be set before the loop: the texts take their prefixes from it and the avatar its canvas
    // width.
    uiEngine = GetEngine();
    for (int seat = 0; seat < kSeats; ++seat) {
        // A fresh view for each seat, so a seat the table does not know cannot show the data of
        // the one before.
        TableSeatView s;
        if (table) table->GetSeat(seat, &s);
        ShowTexts(seat, s);
        ShowAvatar(seat, s);
    }
    return 0;
}
