// The table scene builds every form of its package with what the form needs of it, and ends the table
// when the connection-lost notice is confirmed.
#include "duvucform.h"
#include "duvuwsengine.h"
#include "leavetableconfirmform.h"
#include "qcbplayui.h"
#include "tablehelppageform.h"
#include "tableformsfixture.h"

namespace {

class Scene : public TableFormTest {
protected:
    void SetUp() override {
        TableFormTest::SetUp();
        ui = PlayUI::Create(&app);
        ASSERT_NE(nullptr, ui);
        ui->engine = engine; // as its loading leaves it
        engine->AddRef();
        engine->SetObserver(ui);
    }
    void TearDown() override {
        // The scene holds the engine's last reference, as it does when it runs, so its forms go first.
        if (engine) engine->Release();
        engine = nullptr;
        if (ui) ui->Release();
        TableFormTest::TearDown();
    }
    PlayUI* ui = nullptr;
};

TEST_F(Scene, BuildsEveryFormOfItsPackageForTheTable) {
    for (int index = 1; index <= 10; ++index) {
        SCOPED_TRACE(index);
        DUVUCForm* f = FormBase::Build(engine, index);
        ASSERT_NE(nullptr, f);
        switch (index) {
        case 1:
            EXPECT_EQ(ui, static_cast<PlayUI*>(dynamic_cast<TableMenuForm*>(f)->table));
            EXPECT_EQ(&app, dynamic_cast<TableMenuForm*>(f)->appData);
            break;
        case 2:
            EXPECT_NE(nullptr, dynamic_cast<LeaveTableConfirmForm*>(f));
            break;
        case 3:
            EXPECT_EQ(ui, static_cast<PlayUI*>(dynamic_cast<ChatLogForm*>(f)->table));
            EXPECT_EQ(&app, dynamic_cast<ChatLogForm*>(f)->appData);
            break;
        case 4:
            EXPECT_EQ(ui, static_cast<PlayUI*>(dynamic_cast<PlayerInfoForm*>(f)->table));
            break;
        case 5:
            EXPECT_EQ(ui, static_cast<PlayUI*>(dynamic_cast<TableRankPageForm*>(f)->table));
            break;
        case 6:
            EXPECT_EQ(ui, static_cast<PlayUI*>(dynamic_cast<PlayAgainForm*>(f)->table));
            break;
        case 7:
            EXPECT_EQ(ui, static_cast<PlayUI*>(dynamic_cast<TableSettingsForm*>(f)->table));
            break;
        case 8:
            EXPECT_EQ(&app, dynamic_cast<TableHelpPageForm*>(f)->appData);
            break;
        case 9:
            EXPECT_EQ(nullptr, dynamic_cast<TableDisconnectedForm*>(f)->table); // given once shown
            break;
        case 10:
            EXPECT_EQ(ui, static_cast<PlayUI*>(dynamic_cast<TableChatInputForm*>(f)->table));
            break;
        }
        f->CloseForm(0);
        f->Release();
        Run(40);
    }
}

TEST_F(Scene, ConfirmingTheLostConnectionFadesTheTableOutToEndWithCodeFive) {
    ui->OnConnectionStatus((int)0x80000002u, 0, 0);
    auto* notice = static_cast<TableDisconnectedForm*>(OpenForm(TableDisconnectedForm::kTypeId));
    ASSERT_NE(nullptr, notice);
    EXPECT_EQ(ui, static_cast<PlayUI*>(notice->table));
    Run(200);
    Key(2);
    EXPECT_EQ(PlayUI::kFadingOut, ui->GetState());
    EXPECT_EQ(5, ui->GetExitCode());
}

TEST_F(Scene, TheMenuReadsTheOwnTurnAndTheSeatsFromTheScene) {
    EXPECT_FALSE(ui->IsOwnTurn()); // nobody acts, no seats yet
    EXPECT_EQ(-1, ui->GetActionIndex());
    TableSeatView s;
    EXPECT_EQ(0, ui->GetSeat(0, &s));
    EXPECT_EQ(0, ui->GetSeat(4, &s));
    ui->SwitchPushToTalk(1); // without a service: nothing
    ui->SetVolume(10);       // without an audio device: nothing
}

TEST_F(Scene, AMenuOpenWhenTheTableEndsNeverReachesTheGoneMainForm) {
    ui->OpenMainForm();
    ASSERT_NE(nullptr, ui->mainForm);
    Run(40);
    ASSERT_NE(nullptr, Open(1)); // the menu
    ASSERT_NE(nullptr, Open(10, 350)); // and the chat input over it
    ui->EndTable(4);
    EXPECT_EQ(nullptr, ui->mainForm);
    Run(400); // the engine frees the main form; the menu and the input stay open
    EXPECT_EQ(nullptr, OpenForm(1001));
    ASSERT_NE(nullptr, OpenForm(2001));
    // Releasing the scene frees the open forms, which bring the soft keys back through the table.
}

} // namespace
