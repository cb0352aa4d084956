/*
 * Moves whole files between disk and byte vectors, and appends integers low byte first to a vector
 * that an encoder is filling. The file functions report failure by returning false. They put the
 * reason in error only when the caller passes a pointer.
 */
#include "filewriter.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

bool WriteWholeFile(const std::string& path, const std::vector<unsigned char>& bytes, std::string* error) {
    std::error_code ec;
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    // A folder that is already there is no error; ec is set when one could not be made.
    if (ec) {
        if (error) *error = "cannot create the folder of " + path + ": " + ec.message();
        return false;
    }
    // Through a temporary name, so an interrupted build never leaves half a file under the real name.
    std::string tmp = path + ".part";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (out) out.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
        if (!out) {
            if (error) *error = "cannot write " + tmp + ": " + std::strerror(errno);
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    // The inner block has closed the stream by now. A file already at path is replaced.
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        if (error) *error = "cannot rename " + tmp + ": " + ec.message();
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>* bytes, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return false;
    }
    // Replaces what bytes held; an empty file gives an empty vector and true.
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    return true;
}

// Keeps the low 16 bits: 0x1234 is appended as 34 12.
void AppendU16(std::vector<unsigned char>* out, unsigned v) {
    out->push_back((unsigned char)v);
    out->push_back((unsigned char)(v >> 8));
}

void AppendU32(std::vector<unsigned char>* out, unsigned v) {
    for (int i = 0; i < 4; ++i)
        out->push_back((unsigned char)(v >> (8 * i)));
}
