#pragma once
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

// A folder of this fuzz process's own below the system's temporary folder, made on first use; with a
// trailing '/'. Fuzz targets that need files write them there; the folders go when the process ends.
inline std::string FuzzFolder(const char* name) {
    static struct Sweep {
        std::vector<std::string> made;
        ~Sweep() {
            std::error_code ignored;
            for (const std::string& d : made)
                std::filesystem::remove_all(d, ignored);
        }
    } sweep;
    const std::string d = (std::filesystem::temp_directory_path() /
                           (std::string("tovfuzz-") + name + "-" + std::to_string(getpid())))
                              .string() +
                          "/";
    std::filesystem::create_directories(d);
    sweep.made.push_back(d);
    return d;
}
