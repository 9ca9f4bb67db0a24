/*
 * Writes and reads whole files, reporting any failure as false.
 */
#include "output_files.h"

#include <cstdio>

bool WriteWhole(const std::string& dir, const std::string& name, const void* bytes, size_t size) {
  std::string path = dir + "/" + name;
  std::string temporary = path + ".part";
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes, 1, size, f) == size;
  // The call stands before && ok so that the flush, and the close below, run even after a failed
  // write.
  ok = std::fflush(f) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temporary.c_str());
  return ok;
}

bool ReadWhole(const std::string& path, std::string& bytes) {
  bytes.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  // fread gives 0 at the end and on error alike; on false, bytes may hold the part already read.
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}
