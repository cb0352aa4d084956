#pragma once
// Where most input tests start: the game's lobby, logged in, with the standard room on screen.
#include <gtest/gtest.h>

#include "lobbyrig.h"

class StandardRoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, rig.Activate());
        rig.Login();
        rig.Room(lobbyrig::cast::StandardRoom());
    }
    lobbyrig::LobbyRig rig{lobbyrig::LobbyRig::kGamePackage};
};
