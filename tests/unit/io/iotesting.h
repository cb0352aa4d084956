#pragma once
// Helpers shared by the io tests: a scratch folder per test and a catcher of trace lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scratchfolder.h"
#include "tovdebug.h"
#include "tovstring.h"

class ScratchDir : public ScratchFolder {
protected:
    ScratchDir() : ScratchFolder("io") {}

    // The module's form of a path under the scratch folder: UTF-16 with backslashes after the root.
    TOVString ModulePath(const std::string& rel) const {
        std::string p = root.string() + "/";
        for (char c : rel)
            p += c == '/' ? '\\' : c;
        return TOVString::FromUtf8(p.c_str());
    }
    void Put(const std::string& rel, const std::string& bytes) const {
        std::filesystem::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << bytes;
    }
    std::string Get(const std::string& rel) const {
        std::ifstream in(root / rel, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::vector<std::string> Entries(const std::string& rel) const {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(root / rel))
            names.push_back(e.path().filename().string());
        return names;
    }
};

// Collects trace output while it lives.
class TraceSink {
public:
    TraceSink() { TOVDebug::SetSink(&TraceSink::Catch, this); }
    ~TraceSink() { TOVDebug::SetSink(nullptr, nullptr); }
    TraceSink(const TraceSink&) = delete;
    TraceSink& operator=(const TraceSink&) = delete;
    const std::string& Text() const { return text; }

private:
    static void Catch(void* context, const char* utf8) { static_cast<TraceSink*>(context)->text += utf8; }
    std::string text;
};

inline std::string Utf8(const TOVString& s) {
    std::vector<char> buf((size_t)s.GetLength() * 3 + 1);
    s.ToUtf8(buf.data(), (int)buf.size());
    return std::string(buf.data());
}
