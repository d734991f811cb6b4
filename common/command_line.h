// The command-line grammar every program reads its words with: a table of
// the options it takes and one pure parse that reports what was given, in
// order, and the first word it could not take. Each program turns that
// record into its own options and words into its own messages.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class OptionKind : uint8_t {
  kFlag,    // "--plain": no value; "--plain=x" is refused
  kText,    // "--data DIR" or "--data=DIR": any word, even an empty one
  kNumber,  // like kText, decimal digits only, from `least` to `most`
};

struct OptionSpec {
  std::string_view name;  // "--data"
  OptionKind kind = OptionKind::kFlag;
  int id = 0;  // the program's own name for the option
  std::string_view shortName = {};  // "-h": taken only as the whole word
  long least = 0;  // kNumber: the range the value must fall in
  long most = 0;
  std::string_view valueName = {};  // what --help calls the value: "N", "FILE|none"
  std::string_view wants = {};      // kNumber: what a bad value is told, "a descriptor number"
  std::string_view help = {};       // the option's lines in --help, for a program that prints them
};

// Which words are options; the others are the program's words.
enum class OptionWords : uint8_t {
  kLongOnly,   // "--" and more, or a short name; "-1" and "-" are words
  kDashed,     // any word of two or more characters that starts with '-'
  kAnyDash,    // any word that starts with '-', "-" too
  kEvery,      // every word: the program takes no other words
};

struct CommandLineGrammar {
  std::span<const OptionSpec> options;
  OptionWords optionWords = OptionWords::kDashed;
  bool doubleDashEndsOptions = false;  // "--": every word after it is a word
  // The first word ends the options; a known option after it is refused,
  // other words there are simply words.
  bool wordEndsOptions = false;
};

enum class CommandLineFault : uint8_t {
  kNone,
  kUnknownOption,     // `word` is no option of the table
  kValueOnFlag,       // `word` is "--flag=value"
  kMissingValue,      // the option was the last word and needs a value
  kBadNumber,         // `value` is no number in the option's range
  kOptionAfterWords,  // `word` names an option, after the word that ended them
};

struct CommandLineProblem {
  CommandLineFault fault = CommandLineFault::kNone;
  const OptionSpec* option = nullptr;  // the table's row, when the word named one
  std::string word;   // the word as given
  std::string value;  // kBadNumber: the value as given
};

struct GivenOption {
  const OptionSpec* option = nullptr;
  std::string value;  // kText and kNumber: as given
  long number = 0;    // kNumber: the value read
};

struct CommandLine {
  std::vector<GivenOption> given;  // in order; an option given twice is here twice
  std::vector<std::string> words;  // the other words, in order
  CommandLineProblem problem;      // the first fault; nothing after it was read
};

// `args` are the words after the program's name.
CommandLine ParseCommandLine(const CommandLineGrammar& grammar, const std::vector<std::string>& args);

// Decimal digits only (no sign, no spaces), from `least` to `most`.
std::optional<long> ReadDecimal(std::string_view text, long least, long most);

// "NAME needs WANTS, not "VALUE"": the refusal of a kBadNumber problem.
std::string NumberRefusal(const CommandLineProblem& problem);

// "unknown option "WORD"": how a word that is none of a program's options
// is refused (and, by most programs, a flag given a value); empty when
// there is no fault.
std::string UnknownOptionRefusal(const CommandLineProblem& problem);
