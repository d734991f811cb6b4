// A command line as any words under any of the grammar's rules: never a
// crash, every option taken is a row of the table with a value of its kind,
// and every word kept is one of the command line's own, in its order.
#include <algorithm>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "fuzz/fuzz_input.h"

namespace {

const OptionSpec kSpecs[] = {
    {.name = "--help", .id = 0, .shortName = "-h"},
    {.name = "--plain", .id = 1},
    {.name = "--data", .kind = OptionKind::kText, .id = 2},
    {.name = "--port", .kind = OptionKind::kNumber, .id = 3, .most = 65535, .wants = "a port"},
    {.name = "--wait", .kind = OptionKind::kNumber, .id = 4, .least = 1, .most = 999'999'999,
     .wants = "seconds"},
};

// The words, cut at each NUL byte.
std::vector<std::string> Words(const std::string& bytes) {
  std::vector<std::string> words;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= bytes.size(); ++at) {
    if (at < bytes.size() && bytes[at] != '\0') continue;
    words.push_back(bytes.substr(start, at - start));
    start = at + 1;
  }
  if (bytes.empty()) words.clear();
  return words;
}

void CheckGiven(const GivenOption& given) {
  Require(given.option >= std::begin(kSpecs) && given.option < std::end(kSpecs),
          "an option taken is a row of the table");
  if (given.option->kind == OptionKind::kFlag) Require(given.value.empty(), "a flag has no value");
  if (given.option->kind != OptionKind::kNumber) return;
  Require(given.number >= given.option->least && given.number <= given.option->most,
          "a number is in its range");
  Require(ReadDecimal(given.value, given.option->least, given.option->most) == given.number,
          "a number is its value read");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput in{data, size};
  uint8_t rules = TakeByte(in);
  CommandLineGrammar grammar{kSpecs, static_cast<OptionWords>(rules & 3), (rules & 4) != 0,
                             (rules & 8) != 0};
  std::vector<std::string> args = Words(TakeRest(in));
  CommandLine line = ParseCommandLine(grammar, args);
  for (const GivenOption& given : line.given) CheckGiven(given);
  Require(line.given.size() + line.words.size() <= args.size(), "each word is taken once");
  auto from = args.begin();
  for (const std::string& word : line.words) {
    from = std::find(from, args.end(), word);
    Require(from != args.end(), "the words are the command line's own, in order");
    ++from;
  }
  if (grammar.optionWords == OptionWords::kEvery && !grammar.doubleDashEndsOptions)
    Require(line.words.empty(), "no words but options, with no \"--\" to end them");
  const CommandLineProblem& problem = line.problem;
  if (problem.fault == CommandLineFault::kNone) return 0;
  Require(std::find(args.begin(), args.end(), problem.word) != args.end(), "the fault names a word given");
  if (problem.fault == CommandLineFault::kBadNumber) {
    Require(problem.option != nullptr && problem.option->kind == OptionKind::kNumber,
            "a bad number is a number option's");
    Require(NumberRefusal(problem).find(problem.value) != std::string::npos, "the refusal quotes it");
  }
  return 0;
}
