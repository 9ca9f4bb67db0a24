#include "monkey_script.h"

#include <algorithm>
#include <random>

namespace {

struct Box {
  int Left, Top, Right, Bottom;   // a hit box, edges included
};

// The hit boxes the monkey leans toward: the settings arrows first.
constexpr Box Arrows[] = {
    {5, 17, 15, 27},   {5, 28, 15, 38},    // Columns up, down
    {25, 47, 35, 57},  {25, 58, 35, 68},   // Rows
    {45, 77, 55, 87},  {45, 88, 55, 98},   // WinLength
    {65, 107, 75, 117}, {65, 118, 75, 128},   // Level
    {85, 137, 95, 147}, {85, 148, 95, 158},   // ComputerStarts
};
constexpr Box SettingsButton{10, 140, 100, 160}, BackButton{250, 170, 300, 190},
    PlayButton{250, 170, 310, 190}, CreditsButton{200, 50, 300, 70},
    DefaultButton{20, 180, 160, 199}, HelpButton{281, 0, 300, 20}, QuitButton{301, 0, 319, 20};

// Extended keys' second codes: arrows, page keys, Home, End, and some the
// game has no use for (F1, Insert, Delete).
constexpr int ScanCodes[] = {72, 80, 75, 77, 73, 81, 71, 79, 59, 82, 83};

bool Inside(const Box& b, int x, int y) {
  return x >= b.Left && x <= b.Right && y >= b.Top && y <= b.Bottom;
}

class Monkey {
 public:
  Monkey(uint32_t seed, std::string& out, long& frames) : Random(seed), Out(out), Frames(frames) {}

  int Between(int low, int high) { return low + static_cast<int>(Random() % (high - low + 1)); }
  bool Chance(int inThousand) { return Between(1, 1000) <= inThousand; }
  bool RareChance(int inHundredThousand) { return Between(1, 100000) <= inHundredThousand; }

  void MoveTo(int x, int y) {
    X = x;
    Y = y;
    Out += "mouse " + std::to_string(x) + " " + std::to_string(y) + "\n";
  }
  void Reads(int n) {
    Out += "reads " + std::to_string(n) + "\n";
    Frames += n;
  }
  void Down() { Out += "down\n"; }
  // A release over Quit ends the run; the monkey does that only rarely. One
  // over Help opens the viewer, which keeps every later command until an Esc
  // arrives; only HelpVisit does that, and it brings the Esc along.
  void Up(bool helpToo = false) {
    const int x = std::clamp(X, 0, 319), y = std::clamp(Y, 0, 199);
    if ((Inside(QuitButton, x, y) && !RareChance(100)) || (Inside(HelpButton, x, y) && !helpToo))
      MoveTo(Between(0, 280), Between(21, 199));
    Out += "up\n";
  }

  void MoveInto(const Box& b) {
    // Edges of the box as often as its inside.
    const int x = Chance(300) ? (Chance(500) ? b.Left : b.Right) : Between(b.Left, b.Right);
    const int y = Chance(300) ? (Chance(500) ? b.Top : b.Bottom) : Between(b.Top, b.Bottom);
    MoveTo(x, y);
  }

  void ClickIn(const Box& b, bool helpToo = false) {
    MoveInto(b);
    Down();
    Reads(Between(1, 3));
    Up(helpToo);
    Reads(Between(1, 3));
  }

  // Anywhere, the edges and beyond them often.
  void Wander() {
    switch (Between(0, 5)) {
      case 0: MoveTo(Chance(500) ? 0 : 319, Between(0, 199)); break;
      case 1: MoveTo(Between(0, 319), Chance(500) ? 0 : 199); break;
      case 2: MoveTo(Between(-3000, 3000), Between(-3000, 3000)); break;
      case 3: MoveTo(Chance(500) ? -32768 : 32767, Chance(500) ? -32768 : 32767); break;
      default: MoveTo(Between(0, 319), Between(0, 199)); break;
    }
    Reads(Between(1, 12));
  }

  // Presses of every length, often dragged somewhere else before the release.
  void PressAndRelease() {
    MoveTo(Between(-20, 340), Between(-20, 220));
    Down();
    const int hold = Chance(100) ? Between(50, 400) : Between(1, 8);
    if (Chance(300)) {
      Reads(std::max(1, hold / 2));
      MoveTo(Between(-20, 340), Between(-20, 220));
      Reads(std::max(1, hold - hold / 2));
    } else {
      Reads(hold);
    }
    Up();
    Reads(Chance(50) ? Between(20, 200) : Between(1, 6));
  }

  // The board: presses along the row of columns, as a player drops pieces.
  void Drop() {
    MoveTo(Between(0, 319), Between(0, 199));
    Down();
    Reads(Between(1, 3));
    Up();
    Reads(Between(1, 3));
  }

  void Keys() {
    std::string line = "key";
    const int count = Between(1, 4);
    for (int i = 0; i < count; ++i) {
      if (RareChance(30)) {
        line += " esc";
      } else if (Chance(300)) {
        line += " 0 " + std::to_string(ScanCodes[Between(0, std::size(ScanCodes) - 1)]);
      } else {
        int code = Between(0, 255);
        if (code == 27) code = 32;
        line += " " + std::to_string(code);
      }
    }
    Out += line + "\n";
    Reads(Between(1, 4));
  }

  // Into the settings view now and then, and a few clicks on its arrows.
  void Settings() {
    if (Chance(300)) ClickIn(SettingsButton);
    const int clicks = Between(1, 6);
    for (int i = 0; i < clicks; ++i) ClickIn(Arrows[Between(0, std::size(Arrows) - 1)]);
    if (Chance(100)) ClickIn(DefaultButton);
    if (Chance(200)) ClickIn(BackButton);
  }

  // The help viewer with a few keys, left with Esc (which, if the click did
  // not open it, the menu reads and the run ends).
  void HelpVisit() {
    ClickIn(HelpButton, true);
    const int keys = Between(1, 30);
    for (int i = 0; i < keys; ++i) {
      static const char* const Names[] = {"up", "down", "pgup", "pgdn", "home", "end", "H", "P", "I", "Q"};
      const int pick = Between(0, 10);
      Out += pick < 10 ? std::string("key ") + (pick < 6 ? Names[pick] : std::string("\"") + Names[pick] + "\"")
                       : "key " + std::to_string(Between(1, 255) == 27 ? 1 : Between(1, 255));
      Out += "\n";
    }
    Out += "key esc\n";
    Reads(1);
  }

  void Step() {
    const int roll = Between(1, 10000);
    if (roll <= 2500) Wander();
    else if (roll <= 4700) PressAndRelease();
    else if (roll <= 6500) Drop();
    else if (roll <= 7800) Keys();
    else if (roll <= 9000) Settings();
    else if (roll <= 9500) ClickIn(PlayButton);
    else if (roll <= 9750) ClickIn(BackButton);
    else if (roll <= 9900) ClickIn(CreditsButton);
    // Rare: when the click does not open the viewer (in a game, say), its
    // Esc waits for the menu, which then ends.
    else if (roll <= 9905) HelpVisit();
    else Reads(Between(1, 50));   // a rest
  }

 private:
  std::mt19937 Random;
  std::string& Out;
  long& Frames;
  int X = 0, Y = 0;
};

std::string Click(const Box& b) {
  return "mouse " + std::to_string(b.Right) + " " + std::to_string(b.Bottom) +
         "\ndown\nreads 1\nup\nreads 1\n";
}

std::string Clicks(const Box& b, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += Click(b);
  return out;
}

}  // namespace

long ReadsIn(const std::string& script) {
  long total = 0;
  size_t at = 0;
  while ((at = script.find("reads ", at)) != std::string::npos) {
    if (at == 0 || script[at - 1] == '\n') total += std::stol(script.substr(at + 6));
    at += 6;
  }
  return total;
}

MonkeySettings SteeredSettings(const MonkeySettings& wanted) {
  MonkeySettings s = wanted;
  s.Columns = std::max(s.Columns, s.WinLength);
  s.Rows = std::max(s.Rows, s.WinLength);
  return s;
}

std::string SteerTo(const MonkeySettings& wanted) {
  std::string out = Click(SettingsButton);
  // All the way down first: lowering Columns and Rows pulls WinLength down.
  out += Clicks(Arrows[1], 8) + Clicks(Arrows[3], 8) + Clicks(Arrows[5], 5) + Clicks(Arrows[7], 3);
  out += Clicks(Arrows[0], wanted.Columns - 3) + Clicks(Arrows[2], wanted.Rows - 3) +
         Clicks(Arrows[4], wanted.WinLength - 3) + Clicks(Arrows[6], wanted.Level - 1);
  out += Click(wanted.ComputerStarts ? Arrows[8] : Arrows[9]);
  out += Click(BackButton);
  return out;
}

MonkeyScript MakeMonkeyScript(uint32_t seed, long frames, const MonkeySettings& start) {
  MonkeyScript script;
  script.Text = "# monkey, seed " + std::to_string(seed) + "\nkey space\nreads 1\n";
  script.Text += SteerTo(start);
  script.Frames = ReadsIn(script.Text);
  Monkey monkey(seed, script.Text, script.Frames);
  long nextMark = MarkEvery;
  while (script.Frames < frames) {
    monkey.Step();
    if (script.Frames >= nextMark) {
      script.Text += "text mark-" + std::to_string(script.Frames) + ".txt\n";
      nextMark = script.Frames + MarkEvery;
    }
  }
  script.Text += "text mark-end.txt\nclose\n";
  return script;
}
