// Reading a command line by its grammar: "--option VALUE" or
// "--option=VALUE", flags, the words between and after them, and where the
// options end. A value is the next word whatever it looks like.
#include "common/command_line.h"

namespace {

bool IsOptionWord(const CommandLineGrammar& grammar, std::string_view word) {
  switch (grammar.optionWords) {
    case OptionWords::kLongOnly:
      if (word.size() > 2 && word.starts_with("--")) return true;
      for (const OptionSpec& spec : grammar.options)
        if (!spec.shortName.empty() && spec.shortName == word) return true;
      return false;
    case OptionWords::kDashed:
      return word.size() > 1 && word[0] == '-';
    case OptionWords::kAnyDash:
      return !word.empty() && word[0] == '-';
    case OptionWords::kEvery:
      return true;
  }
  return false;
}

// The row a word names: its short name as the whole word, or its name
// before any '='.
const OptionSpec* FindOption(const CommandLineGrammar& grammar, std::string_view word) {
  std::string_view name = word.substr(0, word.find('='));
  for (const OptionSpec& spec : grammar.options) {
    if (!spec.shortName.empty() && spec.shortName == word) return &spec;
    if (spec.name == name) return &spec;
  }
  return nullptr;
}

CommandLineProblem Fault(CommandLineFault fault, const OptionSpec* option, std::string_view word) {
  return CommandLineProblem{fault, option, std::string(word), ""};
}

// Takes the option at args[*at] (and its value, when that is the next word)
// into line.given; leaves *at on the last word taken, or says what is wrong.
CommandLineProblem TakeOption(const CommandLineGrammar& grammar, const std::vector<std::string>& args,
                              std::size_t* at, CommandLine& line) {
  std::string_view word = args[*at];
  const OptionSpec* spec = FindOption(grammar, word);
  if (spec == nullptr) return Fault(CommandLineFault::kUnknownOption, nullptr, word);
  bool inlineValue = word != spec->shortName && spec->name.size() < word.size();
  GivenOption given{spec, "", 0};
  if (spec->kind == OptionKind::kFlag) {
    if (inlineValue) return Fault(CommandLineFault::kValueOnFlag, spec, word);
  } else if (inlineValue) {
    given.value = word.substr(spec->name.size() + 1);
  } else if (*at + 1 < args.size()) {
    given.value = args[++*at];
  } else {
    return Fault(CommandLineFault::kMissingValue, spec, word);
  }
  if (spec->kind == OptionKind::kNumber) {
    std::optional<long> number = ReadDecimal(given.value, spec->least, spec->most);
    if (!number) {
      return CommandLineProblem{CommandLineFault::kBadNumber, spec, std::string(word), given.value};
    }
    given.number = *number;
  }
  line.given.push_back(std::move(given));
  return {};
}

}  // namespace

CommandLine ParseCommandLine(const CommandLineGrammar& grammar, const std::vector<std::string>& args) {
  CommandLine line;
  bool optionsOpen = true;
  for (std::size_t at = 0; at < args.size(); ++at) {
    std::string_view word = args[at];
    if (optionsOpen && grammar.doubleDashEndsOptions && word == "--") {
      optionsOpen = false;
    } else if (optionsOpen && IsOptionWord(grammar, word)) {
      line.problem = TakeOption(grammar, args, &at, line);
    } else if (grammar.wordEndsOptions && !line.words.empty() && IsOptionWord(grammar, word) &&
               FindOption(grammar, word) != nullptr) {
      line.problem = Fault(CommandLineFault::kOptionAfterWords, FindOption(grammar, word), word);
    } else {
      line.words.push_back(args[at]);
      optionsOpen = optionsOpen && !grammar.wordEndsOptions;
    }
    if (line.problem.fault != CommandLineFault::kNone) break;
  }
  return line;
}

std::optional<long> ReadDecimal(std::string_view text, long least, long most) {
  if (text.empty()) return std::nullopt;
  long long value = 0;  // wider than any range, so a long run of digits cannot overflow it
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > most) return std::nullopt;
  }
  if (value < least) return std::nullopt;
  return static_cast<long>(value);
}

std::string UnknownOptionRefusal(const CommandLineProblem& problem) {
  if (problem.fault == CommandLineFault::kNone) return "";
  return "unknown option \"" + problem.word + "\"";
}

std::string NumberRefusal(const CommandLineProblem& problem) {
  return std::string(problem.option->name) + " needs " + std::string(problem.option->wants) +
         ", not \"" + problem.value + "\"";
}
