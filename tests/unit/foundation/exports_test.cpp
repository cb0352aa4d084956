/*
 * Inspects the built shared library from outside: it runs nm and readelf on the file and parses
 * their text, without loading the library. Shell fetches a tool's output, Lines splits it and
 * Symbols turns nm lines into records. One test compares the exported names with the two lists of
 * allowed functions and classes, another checks that the functions are code, and the last one
 * follows the relocations of .init_array to see what would run at load time. The tests share no
 * state, as each one reads the library anew.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kLibrary = TOV_BINARY_DIR "/src/libqcb.so";

// The output of a shell command; empty when it could not run.
std::string Shell(const std::string& command) {
    std::string out;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
        out.append(buf, n);
    // The exit status is dropped, so a command that fails midway still yields whatever it had
    // printed.
    pclose(pipe);
    return out;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) lines.push_back(line);
    return lines;
}

struct Symbol {
    std::string address, type, name;
};

// nm lines are "address type name"; the name may hold blanks once demangled.
std::vector<Symbol> Symbols(const std::string& options) {
    std::vector<Symbol> symbols;
    for (const std::string& line : Lines(Shell("nm " + options + " '" + kLibrary + "'"))) {
        size_t a = line.find(' ');
        // The type letter and a second blank follow the first blank, so the name starts at a + 3.
        // In "0000000000001139 T tovxTrace" a is 16, the type is at 17 and the name at 19. A line
        // too short for that is skipped.
        if (a == std::string::npos || a + 3 > line.size()) continue;
        symbols.push_back({line.substr(0, a), line.substr(a + 1, 1), line.substr(a + 3)});
    }
    return symbols;
}

// Both lists work in two directions: an export missing here fails the test, and so does an entry
// here that is not exported. Functions are compared with the raw symbol name, so they must be
// exported unmangled; classes are compared with the demangled name.
const char* const kFunctions[] = {"CreateTOVApp", "tovxTrace", "tovxAssert", "tovxVerifyClass"};
const char* const kClasses[] = {"TOVGrid", "TOVGrpMenu", "TOVStringMap"};

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// The class whose member, vtable or typeinfo the demangled name is; empty when it is none of the three.
std::string ExportedClassOf(const std::string& name) {
    static const char* const kPrefixes[] = {"",
                                            "non-virtual thunk to ",
                                            "virtual thunk to ",
                                            "vtable for ",
                                            "typeinfo for ",
                                            "typeinfo name for ",
                                            "VTT for "};
    for (const char* cls : kClasses) {
        for (const char* prefix : kPrefixes) {
            std::string p = std::string(prefix) + cls;
            // Covers names that end at the class, such as "vtable for TOVGrid". With the empty
            // prefix the bare class name is refused, because it is none of the accepted forms.
            if (name == p && *prefix) return cls;
            // The "::" keeps a longer class name that merely begins with a listed one from
            // passing. Members and thunks, such as "non-virtual thunk to TOVGrid::" and a method,
            // are accepted here.
            if (StartsWith(name, p + "::")) return cls;
        }
    }
    return "";
}

// A sanitizer build adds its own module constructors (gcc names them by their priority, 99).
#if defined(__SANITIZE_ADDRESS__)
const bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
const bool kSanitized = true;
#else
const bool kSanitized = false;
#endif
#else
const bool kSanitized = false;
#endif

bool IsSanitizerConstructor(const std::string& name) {
    return StartsWith(name, "_sub_I_00099_") || StartsWith(name, "asan.module_ctor") ||
           StartsWith(name, "sancov.module_ctor");
}

class ModuleLibrary : public ::testing::Test {
protected:
    // A skip or a failed ASSERT in SetUp keeps the test body from running, so the tests below can
    // count on both tools and a readable library.
    void SetUp() override {
        if (Shell("command -v nm").empty() || Shell("command -v readelf").empty())
            GTEST_SKIP() << "binutils are not installed";
        FILE* f = fopen(kLibrary.c_str(), "rb");
        ASSERT_NE(nullptr, f) << kLibrary << " is not built";
        fclose(f);
    }
};

TEST_F(ModuleLibrary, ExportsOnlyTheListedNames) {
    std::vector<Symbol> raw = Symbols("-D --defined-only");
    std::vector<Symbol> demangled = Symbols("-D -C --defined-only");
    ASSERT_FALSE(raw.empty());
    // The listings are paired by index below, the raw name for the functions and the demangled one
    // for the classes, so they must be equally long.
    ASSERT_EQ(raw.size(), demangled.size());

    std::set<std::string> functions, classes;
    for (size_t i = 0; i < raw.size(); ++i) {
        const std::string& name = raw[i].name;
        bool listed = false;
        for (const char* f : kFunctions) {
            // a versioned name carries "@..." after it
            if (name == f || StartsWith(name, std::string(f) + "@")) {
                functions.insert(f);
                listed = true;
            }
        }
        std::string cls = ExportedClassOf(demangled[i].name);
        if (!cls.empty()) {
            classes.insert(cls);
            listed = true;
        }
        EXPECT_TRUE(listed) << "exported but not listed: " << demangled[i].name << " (" << name << ")";
    }

    for (const char* f : kFunctions)
        EXPECT_EQ(1u, functions.count(f)) << f << " is not exported";
    for (const char* cls : kClasses)
        EXPECT_EQ(1u, classes.count(cls)) << cls << " is not exported";
}

TEST_F(ModuleLibrary, ExportedFunctionsAreCode) {
    for (const Symbol& s : Symbols("-D --defined-only")) {
        for (const char* f : kFunctions) {
            if (s.name == f) {
                // nm prints "T" for a global symbol in the text section; a variable or a weak
                // symbol of that name has another letter and fails.
                EXPECT_EQ("T", s.type) << f;
            }
        }
    }
}

// Nothing of the module may run at load time.
TEST_F(ModuleLibrary, HasNoStaticInitialisers) {
    // Without -D nm reads the full symbol table, so local symbols such as initialisers are seen
    // too.
    for (const Symbol& s : Symbols("--defined-only"))
        EXPECT_FALSE(StartsWith(s.name, "_GLOBAL__sub_I_")) << "static initialiser: " << s.name;

    // .init_array: every entry must be the toolchain's own (frame_dummy) or, in a sanitizer build, the
    // sanitizer's module constructor.
    std::string sections = Shell("readelf -S --wide '" + kLibrary + "'");
    unsigned long long initAddress = 0, initSize = 0;
    for (const std::string& line : Lines(sections)) {
        size_t at = line.find(".init_array");
        if (at == std::string::npos) continue;
        // Starting at the section name skips the index column, which may hold a blank inside its
        // brackets and would shift the fields.
        std::istringstream fields(line.substr(at));
        std::string name, type, address, offset, size;
        fields >> name >> type >> address >> offset >> size;
        initAddress = std::stoull(address, nullptr, 16);
        initSize = std::stoull(size, nullptr, 16);
    }
    if (initSize == 0) return; // no .init_array at all
    // Each entry is a pointer of 8 bytes on a 64-bit target.
    ASSERT_EQ(0u, initSize % 8);

    // The entries are relocated at load time: their targets are the addends of the relocations there.
    std::map<unsigned long long, std::string> names;
    for (const Symbol& s : Symbols("--defined-only"))
        names[std::stoull(s.address, nullptr, 16)] = s.name;
    std::vector<std::string> entries;
    for (const std::string& line : Lines(Shell("readelf -r --wide '" + kLibrary + "'"))) {
        std::istringstream fields(line);
        std::string offset, info, type;
        if (!(fields >> offset >> info >> type)) continue;
        char* end = nullptr;
        unsigned long long where = std::strtoull(offset.c_str(), &end, 16);
        if (offset.empty() || *end) continue; // a heading, not a relocation
        // The range is half open: with address 0x3df0 and size 0x10, relocations at 0x3df0 and
        // 0x3df8 count and one at 0x3e00 does not.
        if (where < initAddress || where >= initAddress + initSize) continue;
        // The addend is the last field of the line. It is looked up as an address among the
        // symbols; when no symbol is there, the bare number stands in for the name and fails the
        // check below.
        std::string addend = line.substr(line.rfind(' ') + 1);
        unsigned long long target = std::strtoull(addend.c_str(), nullptr, 16);
        entries.push_back(names.count(target) ? names[target] : addend);
    }
    // Demands one relocation for each slot, so that a slot whose target was not found cannot go
    // unnoticed.
    ASSERT_EQ(initSize / 8, entries.size()) << sections;
    int toolchain = 0;
    for (const std::string& e : entries) {
        if (e == "frame_dummy") {
            ++toolchain;
            continue;
        }
        EXPECT_TRUE(kSanitized && IsSanitizerConstructor(e)) << "runs at load time: " << e;
    }
    EXPECT_LE(toolchain, 1);
}

} // namespace
