// The words for what the program tells the player: the title every window
// shows, the status on a line of its own, and what a screen reader says.
#include <gtest/gtest.h>

#include <string>

#include "platform/machine/machine.h"
#include "platform/machine/player_status.h"

namespace {

// A report holds the status, columns, rows, run to win, level, and the columns last dropped in by
// the player and the computer, where 0 means no drop. Both at 0 during play is announced as a new
// game; with 0 and 2 only the computer's drop is said. The size and level appear only while a game
// is being played, not once it is won or drawn.
TEST(PlayerStatusWords, EachStatusInTheTitleOnItsOwnLineAndSaid) {
  const struct {
    StatusReport Report;
    const char *Title, *Headline, *Details, *Said;
  } cases[] = {
      {{PlayerStatus::Starting, 7, 6, 4, 1, 0, 0}, "Drophaven", "", "", ""},
      {{PlayerStatus::Menu, 7, 6, 4, 1, 0, 0}, "Drophaven - Menu", "Menu", "", "Menu."},
      {{PlayerStatus::Settings, 7, 6, 4, 1, 0, 0}, "Drophaven - Settings", "Settings", "", "Settings."},
      {{PlayerStatus::Help, 7, 6, 4, 1, 0, 0},
       "Drophaven - Help - wheel or arrows scroll, click or Esc returns", "Help",
       "wheel or arrows scroll, click or Esc returns",
       "Help: wheel or arrows scroll, click or Esc returns."},
      {{PlayerStatus::YourTurn, 7, 6, 4, 1, 0, 0},
       "Drophaven - Your turn (7 x 6, four in a row, level 1)", "Your turn",
       "7 x 6, four in a row, level 1", "A new game, 7 x 6, four in a row, level 1. Your turn."},
      {{PlayerStatus::YourTurn, 7, 6, 4, 1, 3, 4},
       "Drophaven - Your turn (7 x 6, four in a row, level 1)", "Your turn",
       "7 x 6, four in a row, level 1",
       "You dropped in column 3. The computer dropped in column 4. Your turn."},
      // The computer opened the game.
      {{PlayerStatus::YourTurn, 3, 3, 3, 2, 0, 2},
       "Drophaven - Your turn (3 x 3, three in a row, level 2)", "Your turn",
       "3 x 3, three in a row, level 2", "The computer dropped in column 2. Your turn."},
      {{PlayerStatus::ComputerMoving, 10, 10, 7, 3, 10, 0},
       "Drophaven - The computer is moving (10 x 10, seven in a row, level 3)",
       "The computer is moving", "10 x 10, seven in a row, level 3",
       "You dropped in column 10. The computer is moving."},
      {{PlayerStatus::ComputerMoving, 5, 5, 5, 1, 0, 0},
       "Drophaven - The computer is moving (5 x 5, five in a row, level 1)",
       "The computer is moving", "5 x 5, five in a row, level 1",
       "A new game, 5 x 5, five in a row, level 1. The computer is moving."},
      {{PlayerStatus::YouWon, 7, 6, 4, 1, 5, 0}, "Drophaven - You won", "You won", "",
       "You dropped in column 5. You won."},
      {{PlayerStatus::ComputerWon, 3, 3, 3, 1, 2, 1}, "Drophaven - The computer won",
       "The computer won", "", "You dropped in column 2. The computer dropped in column 1. The computer won."},
      {{PlayerStatus::Draw, 3, 3, 3, 1, 3, 0}, "Drophaven - Draw", "Draw", "",
       "You dropped in column 3. Draw."},
      {{PlayerStatus::Draw, 4, 3, 3, 1, 1, 4}, "Drophaven - Draw", "Draw", "",
       "You dropped in column 1. The computer dropped in column 4. Draw."},
      // Settings from a damaged file: a run without a word keeps its number.
      {{PlayerStatus::YourTurn, 12, 6, 9, 0, 0, 0},
       "Drophaven - Your turn (12 x 6, 9 in a row, level 0)", "Your turn",
       "12 x 6, 9 in a row, level 0", "A new game, 12 x 6, 9 in a row, level 0. Your turn."},
  };
  for (const auto& c : cases) {
    StatusWords words;
    DescribeStatus(c.Report, words);
    // Made into strings so that the text is compared and not the addresses of two character
    // arrays.
    EXPECT_EQ(std::string(words.Title), c.Title);
    // The title is added to the message to tell which case failed, since the loop goes on after a
    // failure.
    EXPECT_EQ(std::string(words.Headline), c.Headline) << c.Title;
    EXPECT_EQ(std::string(words.Details), c.Details) << c.Title;
    EXPECT_EQ(std::string(words.Announcement), c.Said) << c.Title;
  }
}

// The screens report at every change they know of; the backend hears only
// real changes.
TEST(PlayerStatusWords, TheBackendHearsOfAChangeOnce) {
  // Static so that the lambda below needs no capture and can serve as a plain function pointer. It
  // is set to 0 apart from its definition, which runs only once even if the test is repeated.
  static int heard = 0;
  heard = 0;
  // Clears the status an earlier test may have left, which could otherwise equal the first report
  // and keep it from being heard.
  MachineReset();
  // Kept and put back at the end because Machine is shared: later tests in the same program would
  // otherwise call this test's counter.
  const MachineBackend backend = Machine.Backend;
  MachineSetBackend(MachineBackend{nullptr, nullptr, nullptr, [] { ++heard; }});
  const StatusReport turn{PlayerStatus::YourTurn, 7, 6, 4, 1, 3, 4};
  ReportStatus(turn);
  ReportStatus(turn);
  // The second report equals the first in every field, so it is not passed on.
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(Machine.Status, turn);
  // Only the dropped columns differ, from 3 and 4 to 2 and 2. Title and details stay the same, but
  // the announcement does not, so comparing titles alone would leave a screen reader silent about
  // these moves.
  ReportStatus(StatusReport{PlayerStatus::YourTurn, 7, 6, 4, 1, 2, 2});   // other moves, same title
  EXPECT_EQ(heard, 2);
  MachineSetBackend(backend);
}

}  // namespace
