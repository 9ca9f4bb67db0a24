// What a death test expects of the output, as a full (ECMAScript) regular
// expression. GoogleTest's own on Windows is a simple one without classes,
// groups or counts ([0-9A-F]{4}), so the tests that need those use this.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>

class OutputRegex : public ::testing::MatcherInterface<const std::string&> {
 public:
  explicit OutputRegex(std::string pattern) : Pattern(std::move(pattern)), Regex(Pattern) {}
  bool MatchAndExplain(const std::string& output,
                       ::testing::MatchResultListener*) const override {
    return std::regex_search(output, Regex);
  }
  void DescribeTo(std::ostream* out) const override {
    *out << "contains regular expression \"" << Pattern << "\"";
  }

 private:
  std::string Pattern;
  std::regex Regex;
};

inline ::testing::Matcher<const std::string&> OutputMatches(const std::string& pattern) {
  return ::testing::MakeMatcher(new OutputRegex(pattern));
}
