// The shared command-line grammar: both value forms, which words are options
// under each rule, where the options end, and the first fault it stops at.
#include <gtest/gtest.h>

#include <tuple>

#include "common/command_line.h"

namespace {

// The tests' whole option set: a flag with a short name, a text option and a number bounded to 1
// to 600. The expected strings below spell out these ids and limits, and one quotes the `wants`
// phrase, so a change here must be carried through the tables.
const OptionSpec kSpecs[] = {
    {.name = "--help", .id = 1, .shortName = "-h"},
    {.name = "--data", .kind = OptionKind::kText, .id = 2},
    {.name = "--wait", .kind = OptionKind::kNumber, .id = 3, .least = 1, .most = 600,
     .wants = "a number of seconds from 1 to 600"},
};

// With both switches left off, "--" gets no special meaning and is judged by `words` like the
// rest, and options may still follow plain words.
CommandLineGrammar Grammar(OptionWords words, bool doubleDash = false, bool wordEnds = false) {
  // Filled by position: the last two are both bool, so swapping them would still compile and
  // quietly test the wrong rule.
  return CommandLineGrammar{kSpecs, words, doubleDash, wordEnds};
}

// The given options as "id=value" and the words, joined, for one comparison.
std::string Given(const CommandLine& line) {
  std::string shown;
  for (const GivenOption& given : line.given) {
    shown += std::to_string(given.option->id);
    // A flag shows its id alone, "1 "; a text option adds its value, "2=/d ".
    if (given.option->kind != OptionKind::kFlag) shown += "=" + given.value;
    // A number shows the text as typed and then the value read from it, so "0600" gives
    // "3=0600#600 " and a mix-up between the two would show.
    if (given.option->kind == OptionKind::kNumber) {
      shown += "#";
      shown += std::to_string(given.number);
    }
    shown += " ";
  }
  // Words come after all the options, so their place among the options is lost: a, --help, b gives
  // "1 [a] [b] ". The brackets keep an empty word visible.
  for (const std::string& word : line.words) shown += "[" + word + "] ";
  return shown;
}

}  // namespace

TEST(CommandLineGrammar, ValuesInEitherFormAndEveryRepeatInOrder) {
  // Each entry of an expected string ends in a space, the last one too, so a new row needs that
  // trailing space to match.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--data", "/d"}, "2=/d "},
      {{"--data=/d"}, "2=/d "},
      {{"--data="}, "2= "},                            // an empty value is the program's to refuse
      {{"--data=a=b"}, "2=a=b "},                      // only the first '=' splits
      {{"--data", "--help"}, "2=--help "},             // the next word, whatever it looks like
      {{"--data", ""}, "2= "},
      {{"--wait", "600", "--wait=1"}, "3=600#600 3=1#1 "},  // each time, the last one last
      {{"--wait", "0600"}, "3=0600#600 "},
      {{"-h", "--help", "x"}, "1 1 [x] "},
  };
  for (const auto& [args, given] : cases) {
    CommandLine line = ParseCommandLine(Grammar(OptionWords::kDashed), args);
    EXPECT_EQ(line.problem.fault, CommandLineFault::kNone) << testing::PrintToString(args);
    EXPECT_EQ(Given(line), given) << testing::PrintToString(args);
  }
}

// Parsing stops at the fault: the faulty option is not recorded, and neither is what follows it,
// so --help after --bogus never appears in the result.
TEST(CommandLineGrammar, StopsAtTheFirstFaultWithWhatWasGivenBeforeIt) {
  struct Case {
    std::vector<std::string> args;
    CommandLineFault fault;
    // The word as typed, with its "=value" part if it had one; `value` holds the refused number
    // alone, as in "--wait=601" and "601".
    const char* word;
    const char* value;
    const char* given;  // what was taken before the fault
  };
  // An absent value and an empty one differ: "--wait" at the end is a missing value, "--wait=" a
  // bad number. The twenty-digit row is 2^64 + 5, so 64-bit wrapping would turn it into 5, which
  // is inside 1 to 600 and would be accepted.
  const Case cases[] = {
      {{"--data", "/d", "--bogus", "--help"}, CommandLineFault::kUnknownOption, "--bogus", "", "2=/d "},
      {{"--help=yes", "--data", "/d"}, CommandLineFault::kValueOnFlag, "--help=yes", "", ""},
      {{"--help", "--data"}, CommandLineFault::kMissingValue, "--data", "", "1 "},
      {{"--wait"}, CommandLineFault::kMissingValue, "--wait", "", ""},
      {{"--wait", "0"}, CommandLineFault::kBadNumber, "--wait", "0", ""},
      {{"--wait=601"}, CommandLineFault::kBadNumber, "--wait=601", "601", ""},
      {{"--wait", "-5"}, CommandLineFault::kBadNumber, "--wait", "-5", ""},
      {{"--wait", "+5"}, CommandLineFault::kBadNumber, "--wait", "+5", ""},
      {{"--wait", "5s"}, CommandLineFault::kBadNumber, "--wait", "5s", ""},
      {{"--wait="}, CommandLineFault::kBadNumber, "--wait=", "", ""},
      // Far more digits than any integer holds: refused, not wrapped round.
      {{"--wait", "18446744073709551621"}, CommandLineFault::kBadNumber, "--wait",
       "18446744073709551621", ""},
      {{"-h=1"}, CommandLineFault::kUnknownOption, "-h=1", "", ""},  // a short name takes no '='
  };
  for (const Case& c : cases) {
    std::string label = testing::PrintToString(c.args);
    CommandLine line = ParseCommandLine(Grammar(OptionWords::kDashed), c.args);
    EXPECT_EQ(line.problem.fault, c.fault) << label;
    EXPECT_EQ(line.problem.word, c.word) << label;
    EXPECT_EQ(line.problem.value, c.value) << label;
    EXPECT_EQ(Given(line), c.given) << label;
  }
  // The refusal is put together from the option's word, its `wants` phrase and the rejected value
  // in quotes.
  CommandLine bad = ParseCommandLine(Grammar(OptionWords::kDashed), {"--wait", "0"});
  EXPECT_EQ(NumberRefusal(bad.problem), "--wait needs a number of seconds from 1 to 600, not \"0\"");
}

TEST(CommandLineGrammar, EachRuleDecidesWhichWordsAreOptions) {
  struct Case {
    const char* word;
    bool longOnly, dashed, anyDash, every;  // taken as an option (here: refused as unknown)
  };
  const Case cases[] = {
      {"", false, false, false, true},
      {"-", false, false, true, true},
      {"-1", false, true, true, true},
      {"-h", true, true, true, true},
      {"-h=1", false, true, true, true},
      {"--", false, true, true, true},
      {"--x", true, true, true, true},
      {"word", false, false, false, true},
  };
  for (const Case& c : cases) {
    const std::pair<OptionWords, bool> rules[] = {{OptionWords::kLongOnly, c.longOnly},
                                                  {OptionWords::kDashed, c.dashed},
                                                  {OptionWords::kAnyDash, c.anyDash},
                                                  {OptionWords::kEvery, c.every}};
    for (const auto& [rule, option] : rules) {
      CommandLine line = ParseCommandLine(Grammar(rule), {c.word});
      // An option never lands in `words`, whether it was recognised, as -h is, or refused as
      // unknown, so an empty list covers both. This relies on `doubleDash` being off: an end
      // marker would leave the list empty as well.
      bool taken = line.words.empty();
      EXPECT_EQ(taken, option) << "\"" << c.word << "\" under rule " << static_cast<int>(rule);
    }
  }
}

TEST(CommandLineGrammar, WhereTheOptionsEnd) {
  struct Case {
    bool doubleDash, wordEnds;
    std::vector<std::string> args;
    CommandLineFault fault;
    const char* given;
  };
  // Only the first "--" is dropped as the marker; a later one is a word. With `wordEnds`, the
  // first word after the marker may look like an option, but a known option after that word is a
  // fault, while the unknown --bogus stays a word.
  const Case cases[] = {
      // Options among the words, and "--" either an unknown option or their end.
      {false, false, {"a", "--help", "b"}, CommandLineFault::kNone, "1 [a] [b] "},
      {false, false, {"--", "--help"}, CommandLineFault::kUnknownOption, ""},
      {true, false, {"--help", "--", "--help", "--", "-h"}, CommandLineFault::kNone,
       "1 [--help] [--] [-h] "},
      // The first word ends them: later words stay words, unless one names an option.
      {true, true, {"--help", "p", "q", "--bogus", "--"}, CommandLineFault::kNone,
       "1 [p] [q] [--bogus] [--] "},
      {true, true, {"p", "--data=x"}, CommandLineFault::kOptionAfterWords, "[p] "},
      {true, true, {"--", "--help"}, CommandLineFault::kNone, "[--help] "},
      {true, true, {"--", "--help", "-h"}, CommandLineFault::kOptionAfterWords, "[--help] "},
  };
  for (const Case& c : cases) {
    std::string label = testing::PrintToString(c.args);
    CommandLine line = ParseCommandLine(Grammar(OptionWords::kDashed, c.doubleDash, c.wordEnds), c.args);
    EXPECT_EQ(line.problem.fault, c.fault) << label;
    EXPECT_EQ(Given(line), c.given) << label;
  }
}

TEST(CommandLineGrammar, DecimalsAreDigitsInTheirRange) {
  // Both limits are included: 65535 passes and 65536 does not. The optional keeps a zero that was
  // read apart from a refusal, as the two "0" rows show. Leading zeros are accepted, blanks on
  // either side are not.
  const std::tuple<const char*, long, long, std::optional<long>> cases[] = {
      {"0", 0, 65535, 0},          {"65535", 0, 65535, 65535}, {"65536", 0, 65535, std::nullopt},
      {"0", 1, 65535, std::nullopt}, {"007", 1, 9, 7},           {"", 0, 9, std::nullopt},
      {" 7", 0, 9, std::nullopt},  {"7 ", 0, 9, std::nullopt},   {"999999999", 0, 999'999'999, 999'999'999},
  };
  for (const auto& [text, least, most, read] : cases)
    EXPECT_EQ(ReadDecimal(text, least, most), read) << text;
}
