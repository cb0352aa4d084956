#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "childprocess.h"
#include "tovmem.h"
#include "tovpng.h"

// A frame the host wrote with --shots, as RGB565 pixels of the 240 x 300 screen.
struct Shot {
    std::vector<unsigned short> px; // empty when the file cannot be read or is not the screen's size
    unsigned short At(int x, int y) const {
        return (x >= 0 && y >= 0 && x < 240 && y < 300 && !px.empty()) ? px[(size_t)y * 240 + x] : 0;
    }
};

inline Shot ReadShot(const std::string& dir, int frame) {
    char name[40];
    std::snprintf(name, sizeof name, "/frame_%06d.png", frame);
    int w = 0, h = 0;
    unsigned short* p = TOVPng::Read565((dir + name).c_str(), &w, &h);
    Shot s;
    if (p && w == 240 && h == 300) s.px.assign(p, p + w * h);
    TOVMem::Free(p);
    return s;
}

// One line of the host's message log: "FRAME MS send|recv 0xCODE LENGTH HEX".
struct LogLine {
    int frame = -1, ms = -1;
    std::string dir, code, hex;
    int length = -1;
};

inline std::vector<LogLine> ReadLog(const std::string& path) {
    std::vector<LogLine> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        LogLine l;
        if (s >> l.frame >> l.ms >> l.dir >> l.code >> l.length >> l.hex) out.push_back(l);
    }
    return out;
}

inline const LogLine* Find(const std::vector<LogLine>& log, const std::string& dir, const std::string& code) {
    for (const LogLine& l : log)
        if (l.dir == dir && l.code == code) return &l;
    return nullptr;
}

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
    // The message lines of a traffic log without their frame and millisecond columns; only the client's when
    // sentOnly is set.
    static std::vector<std::string> Messages(const std::string& text, bool sentOnly = false) {
        std::vector<std::string> out;
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string frame, ms, rest;
            words >> frame >> ms;
            std::getline(words, rest);
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            if (rest.empty() || (sentOnly && rest.compare(0, 5, "send ") != 0)) continue;
            out.push_back(rest);
        }
        return out;
    }
    // Line by line up to the first difference; the rest follows from it.
    static void CompareLines(const std::vector<std::string>& want, const std::vector<std::string>& got) {
        ASSERT_FALSE(want.empty());
        for (size_t i = 0; i < want.size() || i < got.size(); ++i) {
            const std::string w = i < want.size() ? want[i] : "(nothing)";
            const std::string g = i < got.size() ? got[i] : "(nothing)";
            EXPECT_EQ(w, g) << "message " << i + 1;
            if (w != g) break;
        }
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

    // A scripted run as Ann: the key script (relative to the source tree), a frame limit, the save folder and
    // the traffic log in the test's folder.
    std::vector<std::string> ScriptArgs(const std::string& keys, const char* frames) {
        return {"--keys",   SourcePath(keys), "--user", "1001,7",       "--name", "Ann",
                "--frames", frames,           "--save", work + "/save", "--log",  work + "/traffic.log"};
    }

    // Sanitizer builds run the child with the same options; a long wait only matters when it hangs.
    ChildProcess::Result RunHost(std::vector<std::string> args, int waitMs = 120000) {
        args.insert(args.begin(), HostPath());
        return ChildProcess::Run(args, work, waitMs);
    }

    // tovpeer on a port of its own with the scenario and the options given; the port once it listens.
    void StartPeer(ChildProcess& peer, const std::string& scenario, const std::vector<std::string>& options,
                   int* port) {
        std::vector<std::string> args = {PeerPath(), "--port", "0", "--scenario", scenario};
        args.insert(args.end(), options.begin(), options.end());
        ASSERT_EQ(1, peer.Start(args, work + "/peer.out", work + "/peer.err"));
        *port = WaitForPort(work + "/peer.out");
        ASSERT_GT(*port, 0) << ChildProcess::ReadFile(work + "/peer.err");
    }
    static std::string Address(int port) { return "127.0.0.1:" + std::to_string(port); }
    // The host with args against tovpeer playing the scenario over TCP, paced since the peer runs on the real
    // clock; both must end with status 0.
    void RunPacedOverTcp(const std::string& scenario, std::vector<std::string> args, int waitMs,
                         ChildProcess::Result* r) {
        ChildProcess peer;
        int port = 0;
        ASSERT_NO_FATAL_FAILURE(
            StartPeer(peer, scenario, {"--accept-ms", "60000", "--linger-ms", "2000"}, &port));
        args.push_back("--connect");
        args.push_back(Address(port));
        args.push_back("--pace");
        *r = RunHost(args, waitMs);
        ASSERT_EQ(0, r->status) << r->err;
        EXPECT_EQ(0, peer.Wait(60000)) << ChildProcess::ReadFile(work + "/peer.err");
    }

    // The run saved its settings, in one section.
    void ExpectSavedOnce() {
        const std::string text = ChildProcess::ReadFile(work + "/save/Q72Cobalt/GameSave.cfg");
        EXPECT_NE(std::string::npos, text.find("[QCB]")) << text;
        EXPECT_EQ(text.find("[QCB]"), text.rfind("[QCB]")) << text;
    }

    std::string work;
};
