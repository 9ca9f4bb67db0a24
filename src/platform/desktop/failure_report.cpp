/*
 * Builds the failure box's title and text and decides whether the box is wanted. Both texts take
 * their lines from ShownLines, where a kept ProgramProblem takes the place of the machine's
 * console lines until it is forgotten.
 */
#include "platform/desktop/failure_report.h"

#include <vector>

#include "platform/machine/machine.h"

namespace {

std::string ProgramProblem;

std::vector<std::string> ShownLines() {
  if (!ProgramProblem.empty()) return {ProgramProblem};
  std::vector<std::string> lines;
  // back runs 3, 2, 1, 0, so the line furthest back comes first and becomes the title; null lines
  // are skipped.
  for (int back = BoxLineCount - 1; back >= 0; --back) {
    if (const char* line = MachineConsoleLine(back)) lines.emplace_back(line);
  }
  return lines;
}

}  // namespace

void KeepProgramProblem(const char* text) { ProgramProblem = text; }

void ForgetProgramProblem() { ProgramProblem.clear(); }

bool FailureBoxWanted(int exitCode, bool fromTerminal, const char* switchedOff) {
  if (exitCode == 0 || exitCode == 255 || fromTerminal) return false;
  return switchedOff == nullptr || switchedOff[0] == '\0';
}

std::string FailureBoxTitle() {
  const std::vector<std::string> lines = ShownLines();
  return lines.empty() ? std::string("Drophaven has stopped") : "Drophaven: " + lines.front();
}

std::string FailureBoxText(int exitCode) {
  std::string text = "Drophaven has stopped.\n\n";
  const std::vector<std::string> lines = ShownLines();
  for (const std::string& line : lines) text += line + "\n";
  if (!lines.empty()) text += "\n";
  return text + "(exit code " + std::to_string(exitCode) + ")";
}
