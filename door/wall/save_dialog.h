// The two questions after the editor: whether to save the liner, and how to
// sign it (handle, name or anonymously). Both are animated prompts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/liner_config.h"
#include "door/console/call_info.h"
#include "door/console/door_key.h"
#include "door/wall/caller_liner.h"

inline constexpr std::string_view kAnonymousAuthor = "!! Lamer !!";

// a to z upper-cased; every other key as it is.
DoorKey UpperKey(DoorKey key);

// The signature for an upper-cased answer H, N or A; nothing for other keys.
// Control bytes in the names the drop file gave are left out, as they are
// when a liner is typed, so no later caller's terminal receives them.
std::optional<ShortString> AuthorForKey(const CallInfo& call, DoorKey upperKey);

// How an upper-cased answer H, N or A signs: "handle", "name" or "anonymous".
std::string_view SignatureForKey(DoorKey upperKey);

// The prompts drawn again in black on black.
std::string HiddenSavePromptSend(const LinerConfig& config);
std::string HiddenAuthorPromptSend(const LinerConfig& config);

// Asks until answered: nothing for "N"; for "Y" the signature asked next.
std::optional<Signature> AskToSave(DoorConsole& console, const LinerConfig& config,
                                   const CallInfo& call);
