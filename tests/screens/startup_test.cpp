// Start-up's one stop of its own: no memory for the pages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "output_regex.h"
#include "screens/program.h"
#include "screens/startup.h"
#include "video/pages.h"

namespace {

int PagesGiven = 0;
int PagesBeforeFailure = 0;

void* FailingAllocator(size_t size) {
  if (PagesGiven++ >= PagesBeforeFailure) return nullptr;
  return std::malloc(size);
}

TEST(StartUpPages, NoMemoryForAnyOfTheThreePagesStopsWithError203) {
  for (int before : {0, 1, 2}) {
    SCOPED_TRACE(before);
    EXPECT_EXIT(
        {
          dup2(2, 1);   // the report goes to standard output
          BuildRowTable();
          PagesBeforeFailure = before;
          AllocatePage = FailingAllocator;
          StartUp();
        },
        ::testing::ExitedWithCode(203),
        OutputMatches("^Runtime error 203 at 0010:[0-9A-F]{4}\\."));
  }
}

}  // namespace
