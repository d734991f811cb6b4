// The file rules by Landlock: every kind of file access the kernel's ABI knows
// is handled, and only the named folders get some of it back. Written against
// the kernel's system call interface (numbers 444-446 on every architecture),
// so it builds with any kernel headers and uses what the running kernel has.
#include "system/linux/confinement_parts.h"

#ifdef __linux__
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace {

constexpr long kCreateRuleset = 444;
constexpr long kAddRule = 445;
constexpr long kRestrictSelf = 446;
constexpr uint32_t kAskVersion = 1;  // create_ruleset's flag: answer the ABI
constexpr int kRulePathBeneath = 1;

// File access rights, by the ABI that brought them.
constexpr uint64_t kReadFile = 1u << 2;
constexpr uint64_t kWriteFile = 1u << 1;
constexpr uint64_t kReadDir = 1u << 3;
constexpr uint64_t kRemoveFile = 1u << 5;
constexpr uint64_t kMakeRegular = 1u << 8;
constexpr uint64_t kAbi1Rights = (1u << 13) - 1;  // execute ... make a symlink
constexpr uint64_t kRefer = 1u << 13;             // ABI 2
constexpr uint64_t kTruncate = 1u << 14;          // ABI 3
constexpr uint64_t kIoctlDevice = 1u << 15;       // ABI 5
constexpr uint64_t kBindTcp = 1u << 0;            // ABI 4, network rights
constexpr uint64_t kConnectTcp = 1u << 1;
constexpr uint64_t kScopeAbstractSockets = 1u << 0;  // ABI 6, scopes
constexpr uint64_t kScopeSignals = 1u << 1;

struct RulesetAttributes {
  uint64_t handledFiles;
  uint64_t handledNetwork;  // from ABI 4
  uint64_t scoped;          // from ABI 6
};

struct [[gnu::packed]] PathBeneath {
  uint64_t allowed;
  int32_t folderFd;
};

uint64_t HandledFileRights(int abi) {
  uint64_t rights = kAbi1Rights;
  if (abi >= 2) rights |= kRefer;
  if (abi >= 3) rights |= kTruncate;
  if (abi >= 5) rights |= kIoctlDevice;
  return rights;
}

std::size_t AttributesSize(int abi) {
  if (abi >= 6) return sizeof(RulesetAttributes);
  if (abi >= 4) return offsetof(RulesetAttributes, scoped);
  return offsetof(RulesetAttributes, handledNetwork);
}

bool AllowBeneath(int ruleset, const std::string& folder, uint64_t rights) {
  int fd = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;  // nothing there to allow
  PathBeneath rule{rights, fd};
  bool added = syscall(kAddRule, ruleset, kRulePathBeneath, &rule, 0) == 0;
  close(fd);
  return added;
}

bool AddRules(int ruleset, int abi, const std::vector<std::string>& folders) {
  uint64_t dataRights = kReadFile | kWriteFile | kReadDir | kRemoveFile | kMakeRegular;
  if (abi >= 3) dataRights |= kTruncate;
  for (const std::string& folder : folders) {
    if (!folder.empty() && !AllowBeneath(ruleset, folder, dataRights)) return false;
  }
  // The sanitizers' runtime reads the program's maps and threads there.
  if (kSanitizedBuild && !AllowBeneath(ruleset, "/proc", kReadFile | kReadDir)) return false;
  return true;
}

}  // namespace

int RestrictFilesWithLandlock(const std::vector<std::string>& folders) {
  long abi = syscall(kCreateRuleset, nullptr, 0, kAskVersion);
  if (abi <= 0) return 0;
  RulesetAttributes attributes{HandledFileRights(static_cast<int>(abi)), 0, 0};
  if (abi >= 4) attributes.handledNetwork = kBindTcp | kConnectTcp;
  if (abi >= 6) attributes.scoped = kScopeAbstractSockets | kScopeSignals;
  int ruleset = static_cast<int>(
      syscall(kCreateRuleset, &attributes, AttributesSize(static_cast<int>(abi)), 0));
  if (ruleset < 0) return -1;
  bool done =
      AddRules(ruleset, static_cast<int>(abi), folders) && syscall(kRestrictSelf, ruleset, 0) == 0;
  close(ruleset);
  return done ? static_cast<int>(abi) : -1;
}

#endif
