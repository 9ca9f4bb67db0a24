// Any bytes as "help.txt": the reader gives the lines a plain model of the
// format gives (carriage return ends a line, a line feed right after it
// belongs to the end, Ctrl-Z ends the text, 255 characters kept per line),
// always comes to an end, and reads the same again after a rewind, as the
// viewer does on every key.
#include <cstring>
#include <string>
#include <vector>

#include "files/help_file.h"
#include "fuzz_stop.h"

namespace {

std::vector<std::string> ModelLines(const uint8_t* data, size_t size) {
  size_t end = 0;
  while (end < size && data[end] != 26) ++end;
  std::vector<std::string> lines;
  size_t i = 0;
  while (i < end) {
    std::string line;
    while (i < end && data[i] != 13) {
      if (line.size() < static_cast<size_t>(HelpLineLength)) line += static_cast<char>(data[i]);
      ++i;
    }
    if (i < end) {
      ++i;   // the carriage return
      if (i < end && data[i] == 10) ++i;
    }
    lines.push_back(line);
  }
  return lines;
}

// One line through the reader, checked against the model's line number index.
void ReadAndCompare(const std::vector<std::string>& model, size_t index) {
  char line[HelpLineLength + 1];
  std::memset(line, 'x', sizeof line);
  const int length = ReadHelpLine(line);
  FUZZ_CHECK(length >= 0 && length <= HelpLineLength, "line length %d", length);
  FUZZ_CHECK(line[length] == '\0', "line %zu not terminated", index + 1);
  FUZZ_CHECK(index < model.size(), "a line beyond the text's %zu lines", model.size());
  FUZZ_CHECK(std::string(line, static_cast<size_t>(length)) == model[index],
             "line %zu differs from the model (%d against %zu characters)", index + 1, length,
             model[index].size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterScratchDir();
  WriteInputFile("help.txt", data, size);
  const std::vector<std::string> model = ModelLines(data, size);

  const int code = RunLoader([&] {
    FUZZ_CHECK(OpenHelpFile() == HelpOpenResult::Opened, "a plain help.txt did not open");
    // Every line: each read uses up at least one byte, so more lines than
    // bytes means the reader is stuck.
    size_t count = 0;
    while (!HelpTextEnded()) {
      FUZZ_CHECK(count <= size, "more lines than bytes: the reader does not advance");
      ReadAndCompare(model, count++);
    }
    FUZZ_CHECK(count == model.size(), "%zu lines read, the text has %zu", count, model.size());

    // As the viewer redraws: from the top, skip the scroll position, 24 rows.
    const size_t scroll = size % 221;
    RewindHelpFile();
    size_t index = 0;
    for (size_t i = 0; i < scroll; ++i)
      if (!HelpTextEnded()) ReadAndCompare(model, index++);
    for (int row = 0; row < 24; ++row) {
      if (HelpTextEnded()) {
        FUZZ_CHECK(index == model.size(), "the text ended after %zu of %zu lines", index,
                   model.size());
        break;
      }
      ReadAndCompare(model, index++);
    }
    CloseHelpFile();
  });
  FUZZ_CHECK(code == -1, "reading a plain help.txt stopped the program with %d: %s", code,
             ConsoleLines().c_str());
  return 0;
}
