#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appdata.h"
#include "chatlogform.h"
#include "duvucform.h"
#include "duvuwsengine.h"
#include "fakeengine.h"
#include "hostcontentservice.h"
#include "playagainform.h"
#include "playerinfoform.h"
#include "tablechatinputform.h"
#include "tabledisconnectedform.h"
#include "tablemenuform.h"
#include "tablerankpageform.h"
#include "tablesettingsform.h"
#include "uwsengineobserver.h"

class DUVUCMenuPane;
class PageView;

// A host that also gives page views and photo images, as the runner's host does; a test may switch them off.
class FormHost : public FakeEngine {
public:
    bool hasPageViews = true;
    bool hasPhotos = true;
    void* Query(const HostTypeId& type) override;
};

// The table as its forms see it: each interface of the forms, with what they read set by the test and
// what they call written down as short lines ("slide in", "chat Hello", "volume 35", "talk 1", "end 5").
class FakeTable : public UWSEngineObserver,
                  public TableMenuForm::Table,
                  public ChatLogForm::Table,
                  public TableChatInputForm::Table,
                  public PlayAgainForm::Table,
                  public TableRankPageForm::Table,
                  public TableSettingsForm::Table,
                  public TableDisconnectedForm::Table,
                  public PlayerInfoForm::Table {
public:
    DUVUCForm* CreateForm(DUVUWSFrame* frame) override;
    int OnCommand(int id, int event, int) override;

    int IsOwnTurn() override { return ownTurn; }
    int GetActionIndex() override { return actionIndex; }
    int HasCheckLabels() override { return checkLabels; }
    int GetSeat(int s, TableSeatView* out) override;
    void SlideInSoftKeys() override { calls.push_back("slide in"); }
    int GetChatLineCount() override { return (int)chat.size(); }
    const TOVString& GetChatLine(int i) override { return chat[i]; }
    int SendChat(const TOVString& text) override;
    AppData* GetAppData() override { return app; }
    void PlaySound(int index) override { calls.push_back("sound " + std::to_string(index)); }
    void SetVolume(int volume) override { volumes.push_back(volume); }
    void SwitchPushToTalk(int on) override { calls.push_back("talk " + std::to_string(on)); }
    void EndTable(int exitCode) override { calls.push_back("end " + std::to_string(exitCode)); }

    int Count(const std::string& call) const;

    AppData* app = nullptr;
    DUVUWSEngine* engine = nullptr;
    int ownTurn = 0;
    int actionIndex = -1;
    int checkLabels = 1;
    TableSeatView seats[4];
    std::vector<TOVString> chat;
    std::vector<std::string> calls;
    std::vector<int> volumes;
    std::vector<int> commands;
};

class TableFormTest : public ::testing::Test {
protected:
    enum { kFrameMs = 20 };
    void SetUp() override;
    void TearDown() override;

    // The form of a frame index, shown as its opener shows it and slid in; NULL when none was made.
    DUVUCForm* Open(int frameIndex, int showMs = 300);
    void Run(int ms); // frames of 20 ms
    void Key(int code);
    void Press(int x, int y);
    void Press(DUVUCNode* n); // at its centre
    void Char(int unit);
    void Type(const std::string& ascii);
    DUVUCForm* OpenForm(int typeId); // an open form that is not closing
    DUVUCNode* Find(int id);          // in the open forms
    DUVUCMenuPane* Pane();            // the table menu's pane
    std::vector<int> ShownItems();    // the visible items of the menu's top level, in package order
    int CurrentItem();                // the menu's current item id; 0 none
    void Render();                    // the screen, then the open forms over it
    std::string Ui(int number);
    // A page's value request to a form: the list after the form's answer.
    static std::vector<std::string> Ask(TOVCtrlObserver* form, const std::vector<std::u16string>& values);
    // The seats of the tests: own user Ann (1001, 1), Bob (2002, 2) and Cara (3003, 3); seat 2 empty.
    void SeatCast();

    FormHost host;
    HostContentService pictures; // the runner's: pictures of the game folder
    AppData app;
    DUVUWSEngine* engine = nullptr;
    FakeTable table;
};

std::string U8(const TOVString& s);
