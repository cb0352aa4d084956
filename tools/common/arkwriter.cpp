/*
 * Serialises a list of frames into one byte block: a magic, the frame count and loop flag, then
 * per frame its duration, its byte length and the image bytes that EncodeImage makes.
 */
#include "arkwriter.h"

#include "filewriter.h"

bool EncodeAnimation(const std::vector<AnimFrame>& frames, bool loop, std::vector<unsigned char>* out,
                     std::string* error) {
    if (frames.empty() || frames.size() > kAnimMaxFrames) {
        if (error) *error = "an animation has 1 to 1024 frames";
        return false;
    }
    out->clear();
    for (char c : {'T', 'A', 'R', 'K'})
        out->push_back((unsigned char)c);
    AppendU16(out, (unsigned)frames.size());
    AppendU16(out, loop ? 1u : 0u);
    for (const AnimFrame& f : frames) {
        std::vector<unsigned char> bytes;
        if (f.durationMs < 0) {
            if (error) *error = "negative frame duration";
            return false;
        }
        // Encoded into its own vector first, because the length goes in front of the bytes. On
        // failure, out may already hold the header and earlier frames.
        if (!EncodeImage(f.image, &bytes, error)) return false;
        AppendU32(out, (unsigned)f.durationMs);
        AppendU32(out, (unsigned)bytes.size());
        out->insert(out->end(), bytes.begin(), bytes.end());
    }
    return true;
}
