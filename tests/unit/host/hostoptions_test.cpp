/*
 * Runs command lines through HostOptions::Parse and checks the fields it leaves behind. Parse
 * answers 1 for a line it accepts and 0 for one it refuses, and a refused line must also leave a
 * text in Error. Besides single values, the tests cover options that depend on or exclude each
 * other, such as the choice of server and the picture series.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hostoptions.h"

namespace {
// Puts a program name in front, as the first argument of a real command line is not an option. The
// vector is taken by value, so the caller's list stays unchanged. No null pointer closes the
// array, so Parse has to go by the count.
int ParseLine(HostOptions& o, std::vector<const char*> args) {
    args.insert(args.begin(), "tovhost");
    return o.Parse((int)args.size(), args.data());
}
} // namespace

TEST(HostOptions, DefaultsWithoutArguments) {
    HostOptions o;
    ASSERT_EQ(1, ParseLine(o, {}));
    EXPECT_EQ(20, o.frameMs);
    // Without --frames the limit is -1, which differs from the limit 0 that the next test sets
    // explicitly.
    EXPECT_EQ(-1, o.frameLimit);
    EXPECT_EQ(0, o.pace);
    EXPECT_EQ(0, o.hasServerUrl);
    EXPECT_EQ(0, o.connectPort);
    EXPECT_TRUE(o.scenario.empty());
    EXPECT_EQ(0, o.shotEvery);
}

TEST(HostOptions, ValuesAreTaken) {
    HostOptions o;
    // Nearly every option at once, to show that none of them swallows a neighbour's value. The
    // empty string after --server-url is a value too and must not be taken for a missing one.
    ASSERT_EQ(1, ParseLine(o, {"--data",    "g",          "--save",
                               "s",         "--user",     "7,4294967295",
                               "--name",    "Ann B",      "--server-url",
                               "",          "--frame-ms", "50",
                               "--frames",  "0",          "--keys",
                               "k.txt",     "--shots",    "out",
                               "--shot-at", "0,15,30",    "--log",
                               "l.txt",     "--friends",  "7,300;2,1",
                               "--no-poc",  "--no-audio", "--no-launch-block",
                               "--pace",    "--module",   "m.so"}))
        << o.Error();
    EXPECT_EQ("g", o.dataDir);
    EXPECT_EQ("s", o.saveDir);
    EXPECT_EQ(7, o.userWord0);
    // 4294967295 is the largest unsigned 32-bit number; kept in a signed 32-bit int, its bits read
    // as -1.
    EXPECT_EQ(-1, o.userWord1);
    EXPECT_EQ("Ann B", o.name);
    EXPECT_EQ(1, o.hasServerUrl); // given, even empty: the block then carries an empty item 7
    EXPECT_EQ(50, o.frameMs);
    EXPECT_EQ(0, o.frameLimit);
    EXPECT_EQ((std::vector<int>{0, 15, 30}), o.shotAt);
    EXPECT_EQ(0, o.shotEvery); // frames were named, so no series
    // Pairs are separated by semicolons, and the two numbers change places in the key: 7,300
    // becomes "300-7" and 2,1 becomes "1-2".
    EXPECT_EQ((std::vector<std::string>{"300-7", "1-2"}), o.friends);
    EXPECT_EQ(1, o.noPoc);
    EXPECT_EQ(1, o.noAudio);
    EXPECT_EQ(1, o.noLaunchBlock);
    EXPECT_EQ(1, o.pace);
    EXPECT_EQ("m.so", o.modulePath);
}

TEST(HostOptions, ShotsAloneTakeASteadySeries) {
    HostOptions o;
    ASSERT_EQ(1, ParseLine(o, {"--shots", "out"}));
    // With --shots and no frames named, the step defaults to 10; --shot-every replaces it.
    EXPECT_EQ(10, o.shotEvery);
    HostOptions every;
    ASSERT_EQ(1, ParseLine(every, {"--shots", "out", "--shot-every", "3"}));
    EXPECT_EQ(3, every.shotEvery);
}

TEST(HostOptions, TheServerIsAScenarioOrAnAddressOrTheDemo) {
    HostOptions o;
    ASSERT_EQ(1, ParseLine(o, {"--connect", "localhost:4000"}));
    EXPECT_EQ("localhost", o.connectHost);
    EXPECT_EQ(4000, o.connectPort);
    EXPECT_EQ(0, o.builtinDemo);
    // The same object parses a second line, and the new address replaces the old one. The brackets
    // keep the colons of an IPv6 address apart from the one before the port, and they are not part
    // of the host.
    ASSERT_EQ(1, ParseLine(o, {"--connect", "[::1]:9"}));
    EXPECT_EQ("::1", o.connectHost);
    EXPECT_EQ(9, o.connectPort);
    HostOptions s;
    // When an option is repeated, the last value wins.
    ASSERT_EQ(1, ParseLine(s, {"--scenario", "a.scn", "--scenario", "b.scn", "--frames", "5", "--frames", "9"}));
    EXPECT_EQ("b.scn", s.scenario);
    EXPECT_EQ(9, s.frameLimit);
    EXPECT_EQ(0, s.builtinDemo);
    HostOptions demo;
    ASSERT_EQ(1, ParseLine(demo, {"--frames", "3"}));
    // With neither a scenario nor an address given, the built-in demo is chosen.
    EXPECT_EQ(1, demo.builtinDemo);
    HostOptions none;
    ASSERT_EQ(1, ParseLine(none, {"--no-launch-block"}));
    EXPECT_EQ(0, none.builtinDemo); // no block, no connection to play the demo over
}

TEST(HostOptions, AWindowTakesAnOptionalScale) {
    struct Case {
        std::vector<const char*> line;
        int scale;
        int frameLimit;
    } cases[] = {
        {{"--window"}, 2, -1},
        {{"--window", "3"}, 3, -1},
        {{"--window", "--frames", "4"}, 2, 4},
        {{"--frames", "4", "--window", "1"}, 1, 4},
    };
    // The scale may be left out, so the argument after --window is taken as one only if it is not
    // an option itself: in "--window --frames 4" the scale stays 2 and the limit becomes 4.
    for (const Case& c : cases) {
        HostOptions o;
        ASSERT_EQ(1, ParseLine(o, c.line)) << o.Error();
        EXPECT_EQ(1, o.window);
        EXPECT_EQ(c.scale, o.windowScale);
        EXPECT_EQ(c.frameLimit, o.frameLimit);
    }
}

TEST(HostOptions, BadLinesAreRefused) {
    // Several entries sit just past a limit: 60001 ms, port 65536, window scale 9 and the user
    // number 4294967296, one more than 32 bits hold. Others break a rule between options that are
    // fine alone: a scenario together with an address, a scenario without the launch block, a
    // window with --pace, or picture settings without --shots. "300-7" is the stored form of a
    // friend key, not the form accepted on the command line.
    const std::vector<std::vector<const char*>> bad = {
        {"--frames"},
        {"--frames", "-1"},
        {"--frames", "ten"},
        {"--frame-ms", "0"},
        {"--frame-ms", "60001"},
        {"--user", "1"},
        {"--user", "1,2,3"},
        {"--user", "1,4294967296"},
        {"--user", "x,1"},
        {"--connect", "localhost"},
        {"--connect", ":80"},
        {"--connect", "host:0"},
        {"--connect", "host:65536"},
        {"--shot-at", "1,,2"},
        {"--shot-every", "-2"},
        {"--friends", "1,2;"},
        {"--friends", "abc"},
        {"--friends", "300-7"},
        {"--friends", "1,2,3;4,5"},
        {"--shot-every", "0", "--shots", "out"},
        {"--scenario", "a.scn", "--connect", "h:9"},
        {"--connect", "h:9", "--scenario", "a.scn"},
        {"--no-launch-block", "--scenario", "a.scn"},
        {"--window", "0"},
        {"--window", "9"},
        {"--window", "two"},
        {"--window", "--pace"},
        {"--shot-at", "3"},
        {"--shot-every", "5", "--frames", "9"},
        {"--colour"},
    };
    for (const auto& line : bad) {
        HostOptions o;
        // The message shows only the first word of the line, so entries that share an option look
        // alike when one fails.
        EXPECT_EQ(0, ParseLine(o, line)) << line[0];
        EXPECT_FALSE(o.Error().empty()) << line[0];
    }
}

TEST(HostOptions, HelpStopsParsing) {
    HostOptions o;
    // --bogus would be refused as an unknown option, so the answer 1 shows that nothing after
    // --help is looked at.
    ASSERT_EQ(1, ParseLine(o, {"--help", "--bogus"}));
    EXPECT_EQ(1, o.wantHelp);
    // Each option must appear somewhere in the usage text. A new option needs a place in this list
    // as well, or its absence from the text goes unnoticed.
    for (const char* name : {"--data",
                             "--save",
                             "--user",
                             "--name",
                             "--server-url",
                             "--scenario",
                             "--connect",
                             "--frame-ms",
                             "--pace",
                             "--frames",
                             "--keys",
                             "--shots",
                             "--shot-every",
                             "--shot-at",
                             "--log",
                             "--friends",
                             "--no-poc",
                             "--no-audio",
                             "--no-launch-block",
                             "--module",
                             "--window",
                             "--help"})
        EXPECT_NE(nullptr, std::strstr(HostOptions::Usage(), name)) << name;
}
