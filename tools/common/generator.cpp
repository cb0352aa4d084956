/*
 * Collects generators as they register themselves, and gives them a context for reading sources,
 * writing results and reporting. Registration only appends to a shared list; RegisteredGenerators
 * hands out a sorted copy. A write passes a path check, then WriteWholeFile, and is recorded only
 * when it succeeds. A failed read or write is counted through Fail and also returns false, so the
 * generator decides whether to go on.
 */
#include <filesystem>
#include "generator.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "filewriter.h"

namespace tovdata {
namespace {
// Built on first use, so registrations from any file work whatever the order of static construction.
std::vector<GeneratorEntry>& Registry() {
    static std::vector<GeneratorEntry> registry;
    return registry;
}

std::string Join(const std::string& dir, const std::string& rel) {
    if (dir.empty()) return rel;
    return dir.back() == '/' ? dir + rel : dir + "/" + rel;
}

// Each part between slashes must be a real name: "a/b" passes, while "../a", "a//b" and "/a" do
// not.
bool IsSafeRel(const std::string& rel) {
    if (rel.empty() || rel[0] == '/' || rel.find('\\') != std::string::npos) return false;
    size_t start = 0;
    // With <=, a trailing slash still yields a last, empty part, so "a/" is refused.
    while (start <= rel.size()) {
        size_t end = rel.find('/', start);
        if (end == std::string::npos) end = rel.size();
        std::string part = rel.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}
} // namespace

GeneratorRegistration::GeneratorRegistration(const char* name, GeneratorFn fn) {
    // Keeps the name pointer, so the text must live as long as the registry; TOV_GENERATOR passes
    // a literal.
    Registry().push_back(GeneratorEntry{name, fn});
}

std::vector<GeneratorEntry> RegisteredGenerators() {
    std::vector<GeneratorEntry> sorted = Registry();
    std::sort(sorted.begin(), sorted.end(), [](const GeneratorEntry& a, const GeneratorEntry& b) {
        // Compares bytes, so capitals come before small letters.
        return std::strcmp(a.name, b.name) < 0;
    });
    return sorted;
}

std::string BuildContext::OutPath(const std::string& relPath) const {
    return Join(outDir, relPath);
}
std::string BuildContext::SrcPath(const std::string& relPath) const {
    return Join(srcDir, relPath);
}

bool BuildContext::WriteFile(const std::string& relPath, const std::vector<unsigned char>& bytes) {
    if (!IsSafeRel(relPath)) {
        Fail("refusing to write \"%s\": not a plain relative path", relPath.c_str());
        return false;
    }
    std::string error;
    if (!WriteWholeFile(OutPath(relPath), bytes, &error)) {
        // Passed through %s because a path in the message may contain a percent sign.
        Fail("%s", error.c_str());
        return false;
    }
    written.push_back(relPath);
    return true;
}

bool BuildContext::WriteText(const std::string& relPath, const std::string& text) {
    return WriteFile(relPath, std::vector<unsigned char>(text.begin(), text.end()));
}

bool BuildContext::ReadSource(const std::string& relPath, std::vector<unsigned char>* out) {
    std::string error;
    if (!ReadWholeFile(SrcPath(relPath), out, &error)) {
        Fail("%s", error.c_str());
        return false;
    }
    return true;
}

bool BuildContext::ReadSourceText(const std::string& relPath, std::string* out) {
    std::vector<unsigned char> bytes;
    if (!ReadSource(relPath, &bytes)) return false;
    out->assign(bytes.begin(), bytes.end());
    return true;
}

bool BuildContext::ReadOptionalSourceText(const std::string& relPath, std::string* out) {
    std::error_code ec;
    // A file that exists but cannot be read still ends in Fail.
    if (!std::filesystem::exists(SrcPath(relPath), ec)) return false;
    return ReadSourceText(relPath, out);
}

void BuildContext::Log(const char* format, ...) {
    if (quiet) return;
    std::fprintf(stdout, "tovdata: %s: ", current.empty() ? "-" : current.c_str());
    va_list args;
    va_start(args, format);
    std::vfprintf(stdout, format, args);
    va_end(args);
    std::fputc('\n', stdout);
}

void BuildContext::Fail(const char* format, ...) {
    // Counts and prints even when quiet is set, and does not stop the caller.
    ++failures;
    std::fprintf(stderr, "tovdata: %s: error: ", current.empty() ? "-" : current.c_str());
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

} // namespace tovdata
