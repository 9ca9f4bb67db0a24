// Shared set-up for the tests of the headless machine.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include "platform/headless/headless_script.h"
#include "platform/platform.h"

struct DriverReading {
  int X, Y;
  uint16_t Buttons;
};

// One function 3 call, the way the game reads the mouse.
inline DriverReading ReadDriver() {
  uint16_t regs[4] = {3, 0, 0, 0};
  MouseDriverCall(regs[0], regs[1], regs[2], regs[3]);
  return DriverReading{static_cast<int16_t>(regs[2]), static_cast<int16_t>(regs[3]), regs[1]};
}

inline void CallDriver(uint16_t function, int16_t cx, int16_t dx) {
  uint16_t regs[4] = {function, 0, static_cast<uint16_t>(cx), static_cast<uint16_t>(dx)};
  MouseDriverCall(regs[0], regs[1], regs[2], regs[3]);
}

// Script commands not yet taken.
inline size_t CommandsLeft() { return Script.Commands.size() - Script.NextCommand; }

inline void LoadScript(const std::string& script) {
  ScriptError error;
  ASSERT_TRUE(HeadlessLoadScript(script, error)) << ScriptErrorMessage(error);
}

inline std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// A fresh folder for the files one test writes.
inline std::string FreshFolder() {
#ifdef _WIN32
  // No mkdtemp on Windows: a name of this process's own, counted up.
  static int made = 0;
  const std::string folder = ::testing::TempDir() + "headless-" +
                             std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++made);
  return CreateDirectoryA(folder.c_str(), nullptr) ? folder + "/" : ::testing::TempDir();
#else
  std::string pattern = ::testing::TempDir() + "headless-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return ::testing::TempDir();
  return pattern + "/";
#endif
}
