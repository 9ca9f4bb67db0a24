// Writing the game's data files.
#pragma once

#include <cstddef>
#include <string>

// Writes the bytes to dir/name through a temporary file that is renamed into
// place, so the game never finds a half-written file. False on any failure,
// with the temporary file removed.
bool WriteWhole(const std::string& dir, const std::string& name, const void* bytes, size_t size);
// Reads a whole file; false when it cannot be read.
bool ReadWhole(const std::string& path, std::string& bytes);
