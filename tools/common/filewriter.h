#pragma once
#include <string>
#include <vector>

// Plain file helpers of the builder tools.
bool WriteWholeFile(const std::string& path, const std::vector<unsigned char>& bytes, std::string* error);
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>* bytes, std::string* error);
// Little-endian writers for the binary formats.
void AppendU16(std::vector<unsigned char>* out, unsigned v);
void AppendU32(std::vector<unsigned char>* out, unsigned v);
