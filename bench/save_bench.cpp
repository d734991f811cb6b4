// The answer is taken when the door hides the signature question (its next
// send); the rename is seen through inotify as the wall file moving in. The
// saves run one at a time under the board's lock, so the k-th rename is the
// k-th liner the final wall holds, which names the door that made it.
//
// Every door's question plays on the same clock ticks, so keys sent to all
// of them mid-pass are taken at the same tick: the saves really collide.
#include "bench/save_bench.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <optional>

#include "bench/door_crowd.h"
#include "bench/door_usage.h"
#include "door/wall/save_dialog.h"
#include "store/wall_file.h"
#include "tests/support/board_files.h"

namespace {

constexpr int kTimeoutMs = 20000;
constexpr std::string_view kAuthorPromptShown = "NONYMOUS";

std::string NodeLiner(std::size_t index) {
  return "node " + std::to_string(index + 1);
}

// Enter at the menu, the door's own liner, Enter, yes to the save question.
std::string KeysToSignature(std::size_t index) {
  std::string keys(1, '\r');
  keys += NodeLiner(index);
  keys += "\ry";
  return keys;
}

struct SaveWatch {
  int inotify = -1;
  std::vector<double> renames;                 // in the order they happened
  std::vector<std::optional<double>> answers;  // per door
  std::vector<std::size_t> from;               // where each door's answer can start
  std::string answerMarker;
};

// Wall file renames that inotify reports now.
void ReadRenames(SaveWatch& watch, double at) {
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    ssize_t n = read(watch.inotify, buffer, sizeof buffer);
    if (n <= 0) return;
    for (ssize_t offset = 0; offset < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
      bool movedIn = (event->mask & IN_MOVED_TO) != 0;
      if (movedIn && event->len > 0 && std::string_view(event->name) == kWallFileName) {
        watch.renames.push_back(at);
      }
      offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
}

void NoteAnswers(SaveWatch& watch, std::vector<DoorProcess>& doors, double at) {
  for (std::size_t i = 0; i < doors.size(); ++i) {
    if (watch.answers[i] ||
        doors[i].lineSeen.find(watch.answerMarker, watch.from[i]) == std::string::npos) {
      continue;
    }
    watch.answers[i] = at;
  }
}

bool AllSeen(const SaveWatch& watch) {
  for (const auto& answer : watch.answers) {
    if (!answer) return false;
  }
  return watch.renames.size() >= watch.answers.size();
}

// One wait over the watch and every door's channels; the time of the
// wake-up stamps what it brought.
void WatchOnce(SaveWatch& watch, std::vector<DoorProcess>& doors, int timeoutMs) {
  std::vector<pollfd> fds = {pollfd{watch.inotify, POLLIN, 0}};
  for (const DoorProcess& door : doors) {
    for (int fd : {door.line, door.console, door.errors}) {
      if (fd >= 0) fds.push_back(pollfd{fd, POLLIN, 0});
    }
  }
  if (poll(fds.data(), fds.size(), timeoutMs) <= 0) return;
  double at = NowMs();
  if (fds[0].revents != 0) ReadRenames(watch, at);
  for (DoorProcess& door : doors) Pump(door, 0);
  NoteAnswers(watch, doors, at);
}

// The board's files were just written; flushed now, they stay out of the
// saves' own flushes to disk.
void FlushBoard(const BoardFolder& board) {
  int folder = open(board.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  syncfs(folder);
  close(folder);
}

// The door behind each rename, from the order of the new liners on the wall.
std::optional<std::vector<std::size_t>> SaversInOrder(const std::string& wallBytes,
                                                      const BoardLayout& layout,
                                                      std::size_t doorCount) {
  if (wallBytes.size() != kWallRecordSize) return std::nullopt;
  std::array<uint8_t, kWallRecordSize> record{};
  std::copy(wallBytes.begin(), wallBytes.end(), record.begin());
  LinerWall wall = DecodeWall(record);
  std::size_t shown = ParseConfig(layout.config).linerCount;
  if (doorCount > shown) return std::nullopt;
  std::vector<std::size_t> savers;
  for (std::size_t slot = shown - doorCount; slot < shown; ++slot) {
    std::optional<std::size_t> door;
    for (std::size_t i = 0; i < doorCount; ++i) {
      if (wall.slots[slot].text.text == NodeLiner(i)) door = i;
    }
    if (!door) return std::nullopt;
    savers.push_back(*door);
  }
  return savers;
}

SaveRun Result(const SaveWatch& watch, const std::vector<std::size_t>& savers) {
  SaveRun run;
  run.complete = true;
  double first = *watch.answers[0];
  double last = first;
  for (std::size_t k = 0; k < savers.size(); ++k) {
    double answer = *watch.answers[savers[k]];
    run.answerToRenameMs.push_back(watch.renames[k] - answer);
    first = std::min(first, answer);
    last = std::max(last, answer);
  }
  run.answerSpreadMs = last - first;
  return run;
}

}  // namespace

SaveRun MeasureSaves(const std::string& veltrin, const BoardLayout& layout, int doorCount) {
  BoardFolder board = LayOutBoard(layout);
  std::vector<DoorProcess> doors;
  for (int i = 0; i < doorCount; ++i) doors.push_back(LaunchOnBoard(board, veltrin));
  SaveWatch watch;
  watch.answerMarker = HiddenAuthorPromptSend(ParseConfig(layout.config));
  watch.answers.resize(doors.size());
  bool ready = WaitAllForLine(doors, MenuDrawnMarker(layout), kTimeoutMs);
  for (std::size_t i = 0; i < doors.size() && ready; ++i) {
    SendToLine(doors[i], KeysToSignature(i));
  }
  ready = ready && WaitAllForLine(doors, kAuthorPromptShown, kTimeoutMs);
  SaveRun run;
  if (ready) {
    for (const DoorProcess& door : doors) watch.from.push_back(door.lineSeen.size());
    watch.inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // The temporary files moving out are watched too: two unread moves-in of
    // the same name in a row would otherwise reach us as one event.
    inotify_add_watch(watch.inotify, board.folder.c_str(), IN_MOVED_FROM | IN_MOVED_TO);
    FlushBoard(board);
    for (DoorProcess& door : doors) SendToLine(door, "a");
    double deadline = NowMs() + kTimeoutMs;
    while (!AllSeen(watch) && NowMs() < deadline) WatchOnce(watch, doors, 100);
    close(watch.inotify);
  }
  for (DoorProcess& door : doors) KillAndReap(door);
  if (ready && AllSeen(watch)) {
    auto savers =
        SaversInOrder(ReadFileBytes(board.folder + "/LINEDATA.DAT"), layout, doors.size());
    if (savers) run = Result(watch, *savers);
  }
  RemoveBoard(board);
  return run;
}
