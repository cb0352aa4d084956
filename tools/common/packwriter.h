#pragma once
#include <string>
#include <vector>

// The writer of the pack container that image packs (.RPK) and sound lists (.SNL) share. An empty item
// leaves its index empty (the reader gives NULL for it).
bool EncodePack(const std::vector<std::vector<unsigned char>>& items, std::vector<unsigned char>* out,
                std::string* error);
// Encodes and writes the file (creating its folders). false with *error set when it could not.
bool WritePack(const std::string& path, const std::vector<std::vector<unsigned char>>& items,
               std::string* error);
