/*
 * Turns the machine's input into script lines and hands them to the sink given to StartRecording.
 * Readings are only counted; the count goes out before the next line or at the stop, which keeps
 * readings and input in order. With no sink set, nothing is counted or written.
 */
#include "platform/machine/recorder.h"

#include <string>

#include "platform/machine/key_codes.h"
#include "platform/machine/player_status.h"

namespace {

RecordSink Sink = nullptr;
RecordEnd End = nullptr;
long PendingReadings = 0;

void Put(const std::string& line) { Sink(line.data(), line.size()); }

void FlushReadings() {
  if (PendingReadings == 0) return;
  Put("reads " + std::to_string(PendingReadings) + "\n");
  PendingReadings = 0;
}

void Line(const std::string& line) {
  if (Sink == nullptr) return;
  // Three readings, then a move to 10, 20, give "reads 3" and "mouse 10 20".
  FlushReadings();
  Put(line + "\n");
}

// A key in the script's words: its name, the character in quotes, or codes.
std::string KeyWords(const uint8_t* codes, int count) {
  for (const KeyName& k : ScriptKeyNames)
    if (k.Count == count && k.Codes[0] == codes[0] && (count == 1 || k.Codes[1] == codes[1]))
      return k.Name;
  // Space and the quote mark fall through to numbers: code 34 is written as 34, code 65 as "A".
  if (count == 1 && codes[0] > 32 && codes[0] < 127 && codes[0] != '"')
    return std::string("\"") + static_cast<char>(codes[0]) + "\"";
  std::string words;
  for (int i = 0; i < count; ++i) words += (i ? " " : "") + std::to_string(codes[i]);
  return words;
}

}  // namespace

void StartRecording(RecordSink sink, RecordEnd end) {
  Sink = sink;
  End = end;
  PendingReadings = 0;
}

bool StopRecording() {
  if (Sink != nullptr) FlushReadings();
  // Copied before the globals are cleared, so a second stop finds no end to call and returns true.
  const RecordEnd end = End;
  Sink = nullptr;
  End = nullptr;
  PendingReadings = 0;
  return end == nullptr || end();
}

void RecordReading() {
  if (Sink != nullptr) ++PendingReadings;
}

void RecordPointer(int32_t x, int32_t y) {
  Line("mouse " + std::to_string(x) + " " + std::to_string(y));
}

void RecordButton(bool down) { Line(down ? "down" : "up"); }

void RecordKey(const uint8_t* codes, int count) { Line("key " + KeyWords(codes, count)); }

void RecordBreak() { Line("break"); }

void RecordClose() { Line("close"); }

void RecordStatus(const StatusReport& report) {
  if (Sink == nullptr) return;
  StatusWords words;
  DescribeStatus(report, words);
  static constexpr char Name[] = "Drophaven - ";
  const std::string title = words.Title;
  // The prefix is 12 characters, sizeof less the closing zero; the bare starting title lacks it
  // and stays whole.
  Line("# status: " + (title.rfind(Name, 0) == 0 ? title.substr(sizeof Name - 1) : title));
}
