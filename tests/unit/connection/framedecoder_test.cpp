/*
 * Checks how a byte stream is cut back into frames, each an 8-byte header of code and payload
 * length followed by the payload. Encode builds streams with the decoder's own WriteHeader, so a
 * separate test pins the header layout against literal bytes. The other tests feed a decoder,
 * drain it with TakeAll and compare what comes out, with cuts in awkward places and lengths around
 * the payload limit.
 */
#include "framedecoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
struct Frame {
    unsigned int code;
    std::vector<unsigned char> payload;
    bool operator==(const Frame& o) const { return code == o.code && payload == o.payload; }
};

std::vector<unsigned char> Encode(const std::vector<Frame>& frames) {
    std::vector<unsigned char> out;
    for (const Frame& f : frames) {
        unsigned char h[FrameDecoder::kHeader];
        FrameDecoder::WriteHeader(f.code, (unsigned int)f.payload.size(), h);
        out.insert(out.end(), h, h + sizeof h);
        out.insert(out.end(), f.payload.begin(), f.payload.end());
    }
    return out;
}

std::vector<Frame> TakeAll(FrameDecoder& d) {
    std::vector<Frame> got;
    unsigned int code;
    const unsigned char* p;
    int n;
    // Each payload is copied before Next is called again, so the comparisons don't depend on how
    // long the returned pointer stays valid.
    while (d.Next(&code, &p, &n))
        got.push_back(Frame{code, std::vector<unsigned char>(p, p + n)});
    return got;
}

const std::vector<Frame> kSample = {
    {0xE0002001u, {0x01, 0x00, 0x00, 0x00}},
    {0x00003005u, {}},
    {0xE0101000u, {0xFF, 0x80, 0x81, 0xFE, 0x00, 0x7F, 0xC3}}, // high bytes, odd length
    {0xFFFFFFFFu, std::vector<unsigned char>(300, 0xAB)},
};

TEST(FrameDecoder, HeaderIsCodeThenLengthLittleEndian) {
    unsigned char h[8];
    FrameDecoder::WriteHeader(0xE0001001u, 0x01020304u, h);
    EXPECT_EQ((std::vector<unsigned char>{0x01, 0x10, 0x00, 0xE0, 0x04, 0x03, 0x02, 0x01}),
              std::vector<unsigned char>(h, h + 8));
}

TEST(FrameDecoder, ReassemblesFramesSplitAtEveryChunkSize) {
    std::vector<unsigned char> stream = Encode(kSample);
    // The sample stream is 12 + 8 + 15 + 308 = 343 bytes. Small chunks cut inside headers and
    // payloads, 8 is exactly one header, and 1000 brings everything in a single Feed.
    for (size_t chunk : {1, 2, 3, 7, 8, 9, 13, 64, 1000}) {
        FrameDecoder d;
        std::vector<Frame> got;
        for (size_t at = 0; at < stream.size(); at += chunk) {
            size_t n = std::min(chunk, stream.size() - at);
            ASSERT_EQ(1, d.Feed(&stream[at], (int)n));
            for (const Frame& f : TakeAll(d))
                got.push_back(f);
        }
        EXPECT_EQ(kSample, got) << "chunk " << chunk;
        EXPECT_EQ(0, d.GetBufferedBytes());
    }
}

TEST(FrameDecoder, HoldsAPartialFrameUntilItsLastByte) {
    std::vector<unsigned char> stream = Encode({kSample[0]});
    FrameDecoder d;
    d.Feed(stream.data(), (int)stream.size() - 1);
    EXPECT_TRUE(TakeAll(d).empty());
    EXPECT_EQ((int)stream.size() - 1, d.GetBufferedBytes());
    d.Feed(&stream.back(), 1);
    EXPECT_EQ(std::vector<Frame>{kSample[0]}, TakeAll(d));
}

TEST(FrameDecoder, PayloadLimitIsSixtyFourKiB) {
    struct Case {
        unsigned int length;
        int sound;
    } cases[] = {{65535, 1}, {65536, 1}, {65537, 0}, {0x7FFFFFFFu, 0}, {0x80000000u, 0}, {0xFFFFFFFFu, 0}};
    // The last two lengths turn negative if read as a signed int, so a signed comparison with the
    // limit would let them pass.
    for (const Case& c : cases) {
        FrameDecoder d;
        unsigned char h[8];
        FrameDecoder::WriteHeader(0x1u, c.length, h);
        // The header alone decides: a sound one waits for its payload, a bad one breaks the stream at once.
        EXPECT_EQ(c.sound, d.Feed(h, 8)) << c.length;
        EXPECT_EQ(!c.sound, d.IsBroken()) << c.length;
        EXPECT_TRUE(TakeAll(d).empty());
    }
}

TEST(FrameDecoder, AFrameOfExactlyTheLimitComesThrough) {
    Frame big{0x00003001u, std::vector<unsigned char>(FrameDecoder::kMaxPayload, 0x5A)};
    // The empty frame behind the big one shows that the decoder finds the next header right after
    // a payload of full size.
    std::vector<unsigned char> stream = Encode({big, kSample[1]});
    FrameDecoder d;
    ASSERT_EQ(1, d.Feed(stream.data(), (int)stream.size()));
    EXPECT_EQ((std::vector<Frame>{big, kSample[1]}), TakeAll(d));
}

TEST(FrameDecoder, FramesBeforeAnOversizeHeaderSurviveAndNothingAfterIt) {
    std::vector<unsigned char> stream = Encode({kSample[0], kSample[2]});
    unsigned char h[8];
    FrameDecoder::WriteHeader(0x2u, 70000, h);
    stream.insert(stream.end(), h, h + 8);
    std::vector<unsigned char> after = Encode({kSample[1]});
    stream.insert(stream.end(), after.begin(), after.end());

    FrameDecoder d;
    // Feed reports the break even though two whole frames came before the bad header in the same
    // call. The second Feed holds a sound frame and is refused too: a broken stream stays broken,
    // while the earlier frames can still be taken.
    EXPECT_EQ(0, d.Feed(stream.data(), (int)stream.size()));
    EXPECT_EQ(0, d.Feed(after.data(), (int)after.size()));
    EXPECT_EQ((std::vector<Frame>{kSample[0], kSample[2]}), TakeAll(d));
}
} // namespace
