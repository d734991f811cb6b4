// The save question and the signature choice, replayed until the caller gives
// an answer they know.
#include "door/wall/save_dialog.h"

#include "door/console/ansi.h"
#include "door/wall/door_state.h"
#include "door/wall/liner_editor.h"
#include "door/wall/prompt_animation.h"
#include "door/wall/prompt_frames.h"
#include "portable/ascii_case.h"

namespace {

DoorKey AskSave(DoorState& state) {
  const LinerConfig& c = state.config;
  return UpperKey(
      AnimatePrompt(state.console, SavePromptFrames(), c.savePromptCol, c.savePromptRow));
}

void AskAuthor(DoorState& state) {
  const LinerConfig& c = state.config;
  for (;;) {
    DoorKey key = UpperKey(
        AnimatePrompt(state.console, AuthorPromptFrames(), c.authorPromptCol, c.authorPromptRow));
    std::optional<ShortString> author = AuthorForKey(state.console.call, key);
    if (author) {
      state.newLinerAuthor = *author;
      state.newLinerSignature = SignatureForKey(key);
      return;
    }
  }
}

ShortString WithoutControlBytes(const ShortString& name) {
  ShortString kept;
  for (char c : name.text) {
    if (!IsControlByte(static_cast<uint8_t>(c))) kept.text.push_back(c);
  }
  return kept;
}

}  // namespace

DoorKey UpperKey(DoorKey key) {
  return static_cast<DoorKey>(AsciiUpper(static_cast<char>(key)));
}

std::optional<ShortString> AuthorForKey(const CallInfo& call, DoorKey upperKey) {
  switch (upperKey) {
    case 'H': return WithoutControlBytes(call.userHandle);
    case 'N': return WithoutControlBytes(call.userName);
    case 'A': return MakeShortString(kAnonymousAuthor);
    default: return std::nullopt;
  }
}

std::string_view SignatureForKey(DoorKey upperKey) {
  switch (upperKey) {
    case 'H': return "handle";
    case 'N': return "name";
    case 'A': return "anonymous";
    default: return "";
  }
}

std::string HiddenSavePromptSend(const LinerConfig& config) {
  return AnsiGoto(config.savePromptCol, config.savePromptRow) + AnsiColor(0, 0) +
         std::string(kSavePromptText);
}

std::string HiddenAuthorPromptSend(const LinerConfig& config) {
  return AnsiGoto(config.authorPromptCol, config.authorPromptRow) + AnsiColor(0, 0) +
         std::string(kAuthorPromptText);
}

void AskToSave(DoorState& state) {
  for (;;) {
    DoorKey answer = AskSave(state);
    if (answer == 'N') {
      state.newLinerText = ShortString{};
      return;
    }
    if (answer == 'Y') break;
  }
  SendText(state.console, HiddenSavePromptSend(state.config));
  AskAuthor(state);
  SendText(state.console, HiddenAuthorPromptSend(state.config));
}
