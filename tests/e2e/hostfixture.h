#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "childprocess.h"

// Runs tovhost from the build tree in a fresh folder per test.
class HostFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (std::filesystem::temp_directory_path() / "tovhost_e2e.XXXXXX").string();
        std::vector<char> name(templ.begin(), templ.end());
        name.push_back(0);
        ASSERT_NE(nullptr, mkdtemp(name.data()));
        work = name.data();
    }
    void TearDown() override {
        std::error_code ec;
        if (!work.empty()) std::filesystem::remove_all(work, ec);
    }

public:
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
    static void SleepMs(int ms) {
        timespec t = {ms / 1000, (ms % 1000) * 1000000L};
        nanosleep(&t, nullptr);
    }
    // The port tovpeer prints once it listens; 0 when it does not say so in time.
    static int WaitForPort(const std::string& outPath, int waitMs = 60000) {
        for (int waited = 0; waited < waitMs; waited += 10) {
            std::string out = ChildProcess::ReadFile(outPath);
            size_t at = out.find("listening on 127.0.0.1:");
            int port = 0;
            if (at != std::string::npos && out.find('\n', at) != std::string::npos &&
                std::sscanf(out.c_str() + at, "listening on 127.0.0.1:%d", &port) == 1)
                return port;
            SleepMs(10);
        }
        return 0;
    }

protected:
    static std::string HostPath() { return std::string(TOV_BINARY_DIR) + "/host/tovhost"; }
    static std::string PeerPath() { return std::string(TOV_BINARY_DIR) + "/peer/tovpeer"; }
    static std::string GameDir() { return TOV_GAME_DIR; }
    static std::string SourcePath(const std::string& rel) { return std::string(TOV_SOURCE_DIR) + "/" + rel; }

    std::string Write(const std::string& name, const std::string& text) {
        std::string path = work + "/" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        if (f) {
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
        }
        return path;
    }

    // Sanitizer builds run the child with the same options; a long wait only matters when it hangs.
    ChildProcess::Result RunHost(std::vector<std::string> args, int waitMs = 120000) {
        args.insert(args.begin(), HostPath());
        return ChildProcess::Run(args, work, waitMs);
    }

    std::string work;
};
