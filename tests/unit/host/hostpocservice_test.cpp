/*
 * Drives the push-to-talk service through its states: a request leads to connecting, and a
 * confirmed offer to talking. The service is queried from a HostEngine, and time passes only as
 * the tests call Poll, which is also when the observer hears of events. Reset or switching the
 * service off leads back to idle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hostengine.h"
#include "hostpocservice.h"

namespace {

// Confirms from inside the event call, so the service has to accept Confirm while its own Poll is
// still running. With confirm set to false the offer is only recorded.
struct Observer : PocObserver {
    PocService* service = nullptr;
    bool confirm = true;
    std::vector<int> events;
    int OnPocEvent(int type, int) override {
        events.push_back(type);
        if (type == PocService::kEventOffer && confirm && service) service->Confirm();
        return 0;
    }
};

struct PocFixture : ::testing::Test {
    HostEngine engine;
    PocService* poc = nullptr;
    Observer observer;
    void SetUp() override {
        poc = static_cast<PocService*>(engine.Query(HostTypeId(2, 9)));
        ASSERT_NE(nullptr, poc);
        // The observer gets its service before it is registered, so it can confirm from the first
        // event on.
        observer.service = poc;
        poc->Init(nullptr, nullptr, 40000, 1, 1);
        poc->SetObserver(&observer);
        poc->SetEnabled(1);
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, hence the null check. The
        // release comes while the engine and the observer still exist.
        if (poc) poc->Release();
    }
};

TEST_F(PocFixture, RequestConnectsThenTalksOnceConfirmedUntilReset) {
    EXPECT_EQ(PocService::kStateIdle, poc->GetState());
    EXPECT_EQ(0, poc->GetLevelA(98, 50)) << "no level while idle";
    poc->Request(0, 0);
    EXPECT_EQ(PocService::kStateConnecting, poc->GetState());
    EXPECT_TRUE(observer.events.empty()) << "events come only from inside Poll";

    poc->Poll();
    ASSERT_EQ(std::vector<int>{PocService::kEventOffer}, observer.events);
    EXPECT_EQ(PocService::kStateTalking, poc->GetState());

    std::vector<int> levels;
    for (int i = 0; i < 30; ++i) {
        poc->Poll();
        const int a = poc->GetLevelA(98, 50), b = poc->GetLevelB(98, 17);
        EXPECT_GE(a, 0);
        // The first argument sets the ceiling: 98 * 1024 = 100352.
        EXPECT_LE(a, 98 * 1024);
        EXPECT_LE(b, 98 * 1024);
        levels.push_back(a);
    }
    EXPECT_NE(levels.front(), levels.back()) << "the level moves while talking";

    poc->Reset(0);
    EXPECT_EQ(PocService::kStateIdle, poc->GetState());
    poc->Poll();
    EXPECT_EQ(1u, observer.events.size()) << "nothing more after a reset";
}

TEST_F(PocFixture, UnconfirmedOfferStaysConnectingAndDisabledServiceRefuses) {
    observer.confirm = false;
    poc->Request(0, 0);
    // The second Poll must not repeat the offer, so one event stays recorded.
    poc->Poll();
    poc->Poll();
    EXPECT_EQ(PocService::kStateConnecting, poc->GetState());
    EXPECT_EQ(1u, observer.events.size()) << "the floor is offered once";
    EXPECT_EQ(0, poc->Request(0, 0)) << "no second request while connecting";

    // Switching off drops the waiting request at once, without a Poll, and a later request answers
    // 0 and leaves the state idle.
    poc->SetEnabled(0);
    EXPECT_EQ(PocService::kStateIdle, poc->GetState());
    EXPECT_EQ(0, poc->Request(0, 0));
    EXPECT_EQ(PocService::kStateIdle, poc->GetState());
}

} // namespace
