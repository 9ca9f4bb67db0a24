// Runs of the game under the fault shim (fault_shim.c).
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

// Launcher words for GameDirTest::Run that preload the shim with one fault
// ("OP NAME ERROR [NTH]"); none for an empty fault.
inline std::vector<std::string> FaultLauncher(const std::string& fault) {
  if (fault.empty()) return {};
  const char* asan = std::getenv("ASAN_OPTIONS");
  // The shim comes before the sanitizers' runtime in the preload order.
  std::string asanOptions = std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "");
  if (asan != nullptr && asan[0] != '\0') asanOptions += ":";
  asanOptions += "verify_asan_link_order=0";
  return {"env", std::string("LD_PRELOAD=") + DROPHAVEN_FAULT_SHIM, "DROPHAVEN_FAULT=" + fault,
          asanOptions};
}
