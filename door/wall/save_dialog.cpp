// The save question and the signature choice, replayed until the caller gives
// an answer they know.
#include "door/wall/save_dialog.h"

#include "door/console/ansi.h"
#include "door/wall/liner_editor.h"
#include "door/wall/prompt_animation.h"
#include "door/wall/prompt_frames.h"
#include "portable/ascii_case.h"

namespace {

// Puts the two questions to the caller and turns the answers into a signature. AskToSave drives
// it: AskSave until Y or N, then for Y AskAuthor, whose key goes through AuthorForKey for the name
// and SignatureForKey for the word. Keys are upper-cased as they arrive, so the comparisons deal
// with capitals alone.
DoorKey AskSave(DoorConsole& console, const LinerConfig& c) {
  return UpperKey(AnimatePrompt(console, SavePromptFrames(), c.savePromptCol, c.savePromptRow));
}

Signature AskAuthor(DoorConsole& console, const LinerConfig& c, const CallInfo& call) {
  for (;;) {
    DoorKey key = UpperKey(
        AnimatePrompt(console, AuthorPromptFrames(), c.authorPromptCol, c.authorPromptRow));
    // Any key but H, N or A gives nothing and the animation starts over. An empty handle or name
    // is still an answer: the optional then holds an empty string.
    if (std::optional<ShortString> author = AuthorForKey(call, key)) {
      return Signature{*author, SignatureForKey(key)};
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

// Must know the same keys as AuthorForKey. A key added there alone would sign with an empty word.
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

std::optional<Signature> AskToSave(DoorConsole& console, const LinerConfig& config,
                                   const CallInfo& call) {
  for (;;) {
    DoorKey answer = AskSave(console, config);
    if (answer == 'N') return std::nullopt;
    if (answer == 'Y') break;
  }
  // Blanked before the next question is drawn; done later, it would black out the author prompt
  // wherever the two share cells.
  SendText(console, HiddenSavePromptSend(config));
  Signature signature = AskAuthor(console, config, call);
  SendText(console, HiddenAuthorPromptSend(config));
  return signature;
}
