// The lobby's page forms: about, rank and help, and the server's pages (user, notice, server).
#include "appdata.h"
#include "bytestream.h"
#include "duvucform.h"
#include "duvuwsengine.h"
#include "lobbypageforms.h"
#include "lobbyui.h"
#include "roomprotocol.h"
#include "roomuser.h"
#include "userlistgrid.h"

namespace {
enum { kRankHelpFrame = 4, kServerPageFrame = 6, kAboutFrame = 7, kPageShowMs = 350 };
} // namespace

DUVUCNode* LobbyUI::FindOpenForm(int typeId) {
    DUVUCNode* root = engine ? engine->GetRootNode() : nullptr;
    return root ? root->FindNode(typeId) : nullptr;
}

int LobbyUI::OpenAbout() {
    DUVUCForm* form = BuildForm(kAboutFrame, AboutForm::kTypeId);
    if (!form) return 0;
    static_cast<AboutForm*>(form)->OpenAboutPage();
    form->ShowForm(kPageShowMs, nullptr);
    form->Release();
    return 1;
}

int LobbyUI::OpenRankHelp(int mode) {
    DUVUCForm* form = BuildForm(kRankHelpFrame, LobbyRankHelpPageForm::kTypeId);
    if (!form) return 0;
    static_cast<LobbyRankHelpPageForm*>(form)->mode = mode;
    static_cast<LobbyRankHelpPageForm*>(form)->OpenModePage();
    form->ShowForm(kPageShowMs, nullptr);
    form->Release();
    return 1;
}

int LobbyUI::OpenHelpPage() {
    return OpenRankHelp(LobbyRankHelpPageForm::kHelpMode);
}

int LobbyUI::OpenRankPage() {
    if (!OpenRankHelp(LobbyRankHelpPageForm::kRankMode)) return 0;
    SendEmpty(OwnRankRequest);
    SendEmpty(RankRequest);
    return 1;
}

int LobbyUI::OpenPageForm(const TOVString& address) {
    DUVUCForm* form = BuildForm(kServerPageFrame, ServerPageForm::kTypeId);
    if (!form) return 0;
    ServerPageForm* page = static_cast<ServerPageForm*>(form);
    if (address.GetLength() > 0) {
        page->pageAddress = address;
        page->Reload();
    }
    form->ShowForm(kPageShowMs, nullptr);
    form->Release();
    return 1;
}

int LobbyUI::OpenUserPage() {
    return OpenPageForm(TOVString());
}

int LobbyUI::OpenNoticePage() {
    // The stored address passed the check when the pages info came; none leaves the loading page.
    return OpenPageForm(appData ? appData->noticePageUrl : TOVString());
}

int LobbyUI::OpenServerPage() {
    if (!appData || appData->serverPagePath.GetLength() == 0) return OpenPageForm(TOVString());
    return OpenPageForm(appData->serverUrl + appData->serverPagePath);
}

void LobbyUI::OnUserPage(ByteStream& s) {
    UserPageMsg m;
    if (ReadUserPage(s, m) < 0) return;
    ServerPageForm* page = static_cast<ServerPageForm*>(FindOpenForm(ServerPageForm::kTypeId));
    // Only a plain address is loaded; a page that closed meanwhile gets nothing.
    if (!page || !IsSafePageAddress(m.address)) return;
    page->pageAddress = m.address;
    page->Reload();
}
