/*
 * Checks sounds on their own and inside packed lists. EncodeSound makes the bytes, which go
 * straight to TOVSound::Decode or are first wrapped by EncodePack and loaded into a
 * TOVAudioManager. The last test loads the game's real sound lists instead and measures their
 * samples for length, loudness and quiet ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "iotesting.h"
#include "packwriter.h"
#include "soundwriter.h"
#include "tovaudiomanager.h"

namespace {

// Gives back its reference at the end of the scope, also when a fatal assertion leaves the test
// early.
struct Sounds {
    Sounds() : p(TOVAudioManager::Create()) {}
    ~Sounds() { p->Release(); }
    TOVAudioManager* operator->() const { return p; }
    TOVAudioManager* p;
};

TOVString GameFile(const char* name) {
    return TOVString::FromUtf8((std::string(TOV_GAME_DIR) + "/" + name).c_str());
}

TEST(SoundTest, DecodeChecksEveryField) {
    // The values include both ends of the 16-bit range, so a lost sign or swapped bytes would
    // show.
    std::vector<unsigned char> good = EncodeSound(11025, {0, 1000, -1000, 32767, -32768});
    TOVSound* s = TOVSound::Decode(good.data(), (int)good.size());
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(11025, s->GetSampleRate());
    ASSERT_EQ(5, s->GetSampleCount());
    EXPECT_EQ(-1000, s->GetSamples()[2]);
    EXPECT_EQ(-32768, s->GetSamples()[4]);
    s->Release();

    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    // Each copy breaks one thing. The rates 3999 and 48001 are both refused, and cut loses one
    // byte, which is half of the last sample.
    std::vector<unsigned char> magic = good, slow = EncodeSound(3999, {1}), fast = EncodeSound(48001, {1}),
                               longer = good, cut(good.begin(), good.end() - 1), huge = good;
    magic[0] = 'X';
    // Byte 8 is the lowest byte of the sample count, which goes from 5 to 6.
    longer[8] = 6; // one sample more than there is
    // Byte 11 is the highest byte of the count, making it 0x80000005, a negative number if read as
    // a signed int.
    huge[11] = 0x80;
    const Case cases[] = {{"magic", magic},
                          {"rate too low", slow},
                          {"rate too high", fast},
                          {"count past the end", longer},
                          {"last sample cut", cut},
                          {"huge count", huge},
                          {"header cut", std::vector<unsigned char>(good.begin(), good.begin() + 11)}};
    for (const Case& c : cases)
        EXPECT_EQ(nullptr, TOVSound::Decode(c.bytes.data(), (int)c.bytes.size())) << c.what;
    EXPECT_EQ(nullptr, TOVSound::Decode(nullptr, 0));
}

TEST(SoundTest, CreateCopiesAndRefusesNonsense) {
    short samples[3] = {1, 2, 3};
    TOVSound* s = TOVSound::Create(8000, samples, 3);
    ASSERT_NE(nullptr, s);
    // Changing the caller's array after Create must not reach the sound, which has its own copy.
    samples[0] = 9;
    EXPECT_EQ(1, s->GetSamples()[0]);
    // Three samples at 8000 a second last 0.375 ms, which comes out as 0 in whole milliseconds.
    EXPECT_EQ(0, s->GetDurationMs());
    s->Release();
    EXPECT_EQ(nullptr, TOVSound::Create(0, samples, 3));
    EXPECT_EQ(nullptr, TOVSound::Create(8000, samples, -1));
    EXPECT_EQ(nullptr, TOVSound::Create(8000, nullptr, 3));
}

TEST(AudioManagerTest, ListWithGapsAndBadItems) {
    std::vector<unsigned char> pack;
    std::vector<unsigned char> bad = EncodeSound(8000, {1, 2});
    // 8000 is 0x1F40, so clearing the two low bytes of the rate is enough to make it 0.
    bad[4] = bad[5] = 0; // rate 0
    ASSERT_TRUE(EncodePack({EncodeSound(8000, {5}), {}, bad}, &pack, nullptr));
    Sounds list;
    // The load succeeds although item 1 is empty and item 2 does not decode; each of them is just
    // a null sound when asked for.
    ASSERT_EQ(TOVIoObject::kOk, list->LoadFmBytes(pack.data(), (int)pack.size(), "t.SNL"));
    ASSERT_NE(nullptr, list->GetSound(0));
    EXPECT_EQ(5, list->GetSound(0)->GetSamples()[0]);
    EXPECT_EQ(nullptr, list->GetSound(1));
    EXPECT_EQ(nullptr, list->GetSound(2));
    EXPECT_EQ(nullptr, list->GetSound(3));
    EXPECT_EQ(nullptr, list->GetSound(-1));
}

TEST(AudioManagerTest, UnloadedListHasNoSounds) {
    Sounds list;
    EXPECT_EQ(nullptr, list->GetSound(0));
}

// The built sound lists: every index the game plays holds a short, audible sound that starts and ends
// quietly (no click); the indices it never plays hold short silence.
TEST(AudioManagerTest, BuiltSoundListsHoldWhatTheGamePlays) {
    struct List {
        const char* file;
        std::vector<int> played;
        std::vector<int> silent;
    };
    const List lists[] = {{"LSounds.SNL", {0, 1, 2}, {}}, {"Sounds.SNL", {1, 2, 3, 5, 6, 7, 8}, {0, 4}}};
    for (const List& l : lists) {
        SCOPED_TRACE(l.file);
        Sounds list;
        ASSERT_EQ(TOVIoObject::kOk, list->LoadFmFile(GameFile(l.file)));
        for (int i : l.played) {
            SCOPED_TRACE(i);
            TOVSound* s = list->GetSound(i);
            ASSERT_NE(nullptr, s);
            EXPECT_GE(s->GetSampleRate(), 8000);
            EXPECT_LE(s->GetSampleRate(), 22050);
            EXPECT_GE(s->GetDurationMs(), 20);
            EXPECT_LE(s->GetDurationMs(), 1000);
            // Taken as int, where -32768 has the magnitude 32768, so the upper bound below refuses
            // full scale on both sides.
            int peak = 0;
            for (int k = 0; k < s->GetSampleCount(); ++k)
                peak = std::max(peak, std::abs((int)s->GetSamples()[k]));
            EXPECT_GT(peak, 8000);
            EXPECT_LT(peak, 32767); // headroom: never clipped
            EXPECT_LT(std::abs((int)s->GetSamples()[0]), 2000);
            // The end is held ten times tighter than the start.
            EXPECT_LT(std::abs((int)s->GetSamples()[s->GetSampleCount() - 1]), 200);
        }
        for (int i : l.silent) {
            TOVSound* s = list->GetSound(i);
            // A silent index must still hold a sound that decodes; a null here would mean a gap in
            // the list.
            ASSERT_NE(nullptr, s) << i;
            EXPECT_LE(s->GetDurationMs(), 100);
            for (int k = 0; k < s->GetSampleCount(); ++k)
                ASSERT_EQ(0, s->GetSamples()[k]);
        }
    }
}

} // namespace
