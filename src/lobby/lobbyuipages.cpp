// The lobby's page forms (about, rank and help, the server's pages), the exchange and the settings.
#include "appdata.h"
#include "tovengine.h"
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
enum { kExchangeResultFrame = 5, kExchangeFrame = 12, kResultShowMs = 200, kExchangeShowMs = 350 };
enum { kSettingsFrame = 3, kSettingsShowMs = 350 };
enum { kResultTextOk = 115, kResultTextRefused = 116 };
} // namespace

// Null when there is no engine, no root node or no open form of that type. Callers cast the result
// to the class that owns typeId, so the two must match.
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
    // OpenModePage takes no argument, so the mode has to be set before it.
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
    // Asked only once the form is up: OnRankList looks for the open form and reloads it.
    // OnOwnRankValue just stores its total, so with replies in the order asked the total is in
    // place before that reload.
    SendEmpty(OwnRankRequest);
    SendEmpty(RankRequest);
    return 1;
}

// An empty address still opens the form but loads nothing, which leaves it waiting for OnUserPage.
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
    // Looked up by type, so an open ServerPageForm takes the address whichever method opened it.
    ServerPageForm* page = static_cast<ServerPageForm*>(FindOpenForm(ServerPageForm::kTypeId));
    // Only a plain address is loaded; a page that closed meanwhile gets nothing.
    if (!page || !IsSafePageAddress(m.address)) return;
    page->pageAddress = m.address;
    page->Reload();
}

int LobbyUI::OpenExchange(int mode) {
    DUVUCForm* form = BuildForm(kExchangeFrame, ExchangeForm::kTypeId);
    if (!form) return 0;
    form->ShowForm(kExchangeShowMs, nullptr);
    // Kept past the Release below without a reference of its own, so ExchangeFormClosed has to
    // clear it when the form goes.
    exchangeForm = static_cast<ExchangeForm*>(form);
    exchangeForm->Open(mode);
    form->Release();
    return 1;
}

int LobbyUI::ShowExchangeResult(int code) {
    DUVUCForm* form = BuildForm(kExchangeResultFrame, ExchangeResultForm::kTypeId);
    if (!form) return 0;
    ExchangeResultForm* result = static_cast<ExchangeResultForm*>(form);
    // Code 0 shows text 115 and code 1 text 116; any other code leaves the form's text as built.
    if (code == 0 || code == 1) result->text = GetUiString(code == 0 ? kResultTextOk : kResultTextRefused);
    result->ShowText();
    form->ShowForm(kResultShowMs, nullptr);
    form->Release();
    return 1;
}

void LobbyUI::ExchangeFormClosed(ExchangeForm* form) {
    // The comparison keeps an older form that closes late from clearing the pointer to a newer
    // one.
    if (exchangeForm == form) exchangeForm = nullptr;
}

void LobbyUI::CloseExchangeForm() {
    ExchangeForm* form = exchangeForm;
    // Cleared before closing, so a repeated call finds nothing to close.
    exchangeForm = nullptr;
    if (form) form->CloseForm(ExchangeResultForm::kCloseMs);
}

int LobbyUI::OpenSettings() {
    return OpenSimpleForm(kSettingsFrame, LobbySettingsForm::kTypeId, kSettingsShowMs);
}

void LobbyUI::PlayVolumeCue() {
    if (appData && appData->sound) PlaySound(kSoundSeat);
}

void LobbyUI::SetVolume(int volume) {
    // Without a device the volume is dropped, not remembered here.
    if (audioDevice) audioDevice->SetVolume(volume);
}
