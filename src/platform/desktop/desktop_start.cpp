#include "platform/desktop/desktop_start.h"

#include <csignal>
#include <cstdio>

#include "platform/desktop/desktop_options.h"
#include "platform/desktop/failure_report.h"
#include "platform/desktop/session_record.h"
#include "platform/platform.h"
#include "platform/desktop/desktop_places.h"
#include "platform/desktop/game_directory.h"
#include "platform/machine/machine.h"

namespace fs = std::filesystem;

namespace {

#ifndef _WIN32
void CloseOnSessionEnd(int) { MachineRequestClose(); }

// The end of the desktop session (logging out, shutting down, the terminal
// the game was started from closing) asks the game to close as its window's
// close does, settings saved, instead of ending it on the spot. Windows
// tells its windows with a message instead.
void CloseWhenTheSessionEnds() {
  struct sigaction action = {};
  action.sa_handler = CloseOnSessionEnd;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}
#else
void CloseWhenTheSessionEnds() {}
#endif

}  // namespace

int StartDesktopProgram(int argc, const char* const* argv, std::string& problem) {
  if (!ParseDesktopOptions(argc, argv, ProgramOptions, problem)) {
    problem += " (drophaven --help lists the options)";
    return 2;
  }
  if (ProgramOptions.ShowHelp || ProgramOptions.ShowVersion) {
    const std::string text = ProgramOptions.ShowHelp ? DesktopUsage() : DesktopVersionLine();
    std::fputs(text.c_str(), stdout);
    return 0;
  }
  std::error_code failure;
  GamePlaces places;
  places.Current = fs::current_path(failure);
  if (failure) {
    problem = "cannot tell the current directory: " + failure.message();
    return 1;
  }
  places.InstalledData = InstalledDataDirectory();
  places.PlayerDir = PlayerDirectory();
  fs::path chosen;
  if (!PrepareGameDirectory(places, chosen, problem)) return 1;
  if (chosen != places.Current) {
    fs::current_path(chosen, failure);
    if (failure) {
      problem = "cannot enter the game directory " + PathText(chosen) + ": " + failure.message();
      return 1;
    }
  }
  return -1;
}

void RunDesktopProgram(int argc, const char* const* argv, const DesktopWindowProgram& program) {
  CloseWhenTheSessionEnds();
  std::string problem;
  // An end before the window: the sentence, and the box for a failure.
  auto endWith = [&](int exitCode) {
    if (!problem.empty()) program.ReportProblem(problem.c_str());
    program.ShowFailureBox(exitCode);
    EndProcess(exitCode);
  };
  if (const int exitCode = StartDesktopProgram(argc, argv, problem); exitCode >= 0) endWith(exitCode);
  // In the game directory now, whose data.dph the recording starts from.
  const std::string& record = ProgramOptions.RecordPath;
  if (!record.empty()) {
    const int exitCode = RecordSessionTo(record, InstalledDataDirectory(), program.ReportProblem, problem);
    if (exitCode >= 0) endWith(exitCode);
  }
  program.OpenWindow();
  program.Game();
  EndProcess(0);
}
