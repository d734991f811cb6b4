// The rewrite's steps on Windows (see replace_steps.h for why each exists).
#include "system/windows/replace_steps.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "portable/temporary_name.h"
#include "system/windows/handles.h"

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr int kTemporaryTries = 100;

// FILE_RENAME_INFO with the flags word of its extended form; MinGW's headers
// may not name the class or the flags yet.
constexpr int kFileRenameInfoEx = 22;
constexpr DWORD kRenameReplaceIfExists = 0x1;
constexpr DWORD kRenamePosixSemantics = 0x2;

struct RenameInfoEx {
  DWORD flags;
  HANDLE rootDirectory;
  DWORD fileNameLength;  // in bytes
  WCHAR fileName[1];
};

std::wstring Wide(const std::string& text) {
  int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

constexpr std::string_view kKeptMark = ".~vlt-old-";  // longer than a temporary's marker
constexpr std::size_t kRandomLetters = kTemporaryLetters;

// `path` and six letters or digits after `mark`; the temporary files' names
// (see temporary_name.h) are the ones the stale-file sweep removes.
std::string RandomName(const std::string& path, std::string_view mark) {
  static std::mt19937 random{std::random_device{}() ^ GetCurrentProcessId()};
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name = path + std::string(mark);
  for (std::size_t i = 0; i < kRandomLetters; ++i) name += kChars[random() % (sizeof kChars - 1)];
  return name;
}

std::string TemporaryName(const std::string& path) {
  return RandomName(path, kTemporaryMarker);
}

std::string FolderPart(const std::string& path) {
  std::size_t at = path.find_last_of("\\/:");
  return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

uint64_t WriteTime(const FILETIME& time) {
  return (uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

// The kept files beside `path`, by their full paths, the last written first:
// that is the wall a cut-short save left. An older one may stand beside it
// while a node that started before an earlier save still holds it open (its
// deletion waits for that node; Wine even lets it be opened and renamed).
std::vector<std::string> KeptPaths(const std::string& path) {
  std::vector<std::pair<uint64_t, std::string>> found;
  std::string name = path.substr(FolderPart(path).size());
  std::size_t wanted = name.size() + kKeptMark.size() + kRandomLetters;
  WIN32_FIND_DATAA entry{};
  HANDLE search = FindFirstFileA((path + std::string(kKeptMark) + "*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return {};
  do {
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
        std::string_view(entry.cFileName).size() == wanted) {
      found.emplace_back(WriteTime(entry.ftLastWriteTime), FolderPart(path) + entry.cFileName);
    }
  } while (FindNextFileA(search, &entry));
  FindClose(search);
  std::sort(found.begin(), found.end(), std::greater<>());
  std::vector<std::string> kept;
  for (auto& [time, keptPath] : found) kept.push_back(std::move(keptPath));
  return kept;
}

// A kept file whose deletion is pending refuses every open.
bool Openable(const std::string& path) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

int Abandon(const std::string& tempPath, HANDLE h, DWORD error) {
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  DeleteFileA(tempPath.c_str());
  return ErrnoOf(error);
}

}  // namespace

std::string NewKeptPath(const std::string& path) {
  return RandomName(path, kKeptMark);
}

std::string CurrentPath(const std::string& path) {
  if (Exists(path)) return path;
  for (const std::string& kept : KeptPaths(path)) {
    if (Openable(kept)) return kept;
  }
  return path;
}

void PutBackKeptOld(const std::string& path) {
  for (const std::string& kept : KeptPaths(path)) {
    if (Exists(path) || !MoveFileExA(kept.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)) {
      DeleteFileA(kept.c_str());
    }
  }
}

int WriteTemporary(const std::string& path, std::span<const uint8_t> bytes, std::string* tempPath) {
  HANDLE h = INVALID_HANDLE_VALUE;
  for (int i = 0; i < kTemporaryTries && h == INVALID_HANDLE_VALUE; ++i) {
    *tempPath = TemporaryName(path);
    h = CreateFileA(tempPath->c_str(), GENERIC_WRITE, kShareAll, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
      return ErrnoOf(GetLastError());
    }
  }
  if (h == INVALID_HANDLE_VALUE) return EEXIST;
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD n = 0;
    if (!WriteFile(h, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &n, nullptr)) {
      return Abandon(*tempPath, h, GetLastError());
    }
    if (n == 0) return Abandon(*tempPath, h, ERROR_HANDLE_DISK_FULL);
    done += n;
  }
  if (!FlushFileBuffers(h)) return Abandon(*tempPath, h, GetLastError());
  CloseHandle(h);
  return 0;
}

bool RenameReplacingOpenFile(const std::string& tempPath, const std::string& path) {
  HANDLE h = CreateFileA(tempPath.c_str(), DELETE | SYNCHRONIZE, kShareAll, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  std::wstring target = Wide(path);
  std::vector<char> record(sizeof(RenameInfoEx) + target.size() * sizeof(WCHAR));
  auto* info = reinterpret_cast<RenameInfoEx*>(record.data());
  info->flags = kRenameReplaceIfExists | kRenamePosixSemantics;
  info->rootDirectory = nullptr;
  info->fileNameLength = static_cast<DWORD>(target.size() * sizeof(WCHAR));
  std::copy(target.begin(), target.end(), info->fileName);
  BOOL done = SetFileInformationByHandle(h, static_cast<FILE_INFO_BY_HANDLE_CLASS>(kFileRenameInfoEx),
                                         info, static_cast<DWORD>(record.size()));
  CloseHandle(h);
  return done != 0;
}

bool SwapByTwoRenames(const std::string& tempPath, const std::string& path) {
  std::string kept = NewKeptPath(path);
  bool hadOld = Exists(path);
  if (hadOld &&
      !MoveFileExA(path.c_str(), kept.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return false;
  }
  if (!MoveFileExA(tempPath.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)) {
    DWORD error = GetLastError();
    if (hadOld) MoveFileExA(kept.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH);
    SetLastError(error);
    return false;
  }
  // Another program may hold the old file without sharing deletion; then it
  // stays until the next rewrite removes it.
  if (hadOld) DeleteFileA(kept.c_str());
  return true;
}

int SwapInTemporary(const std::string& tempPath, const std::string& path) {
  if (RenameReplacingOpenFile(tempPath, path)) return 0;
  if (MoveFileExA(tempPath.c_str(), path.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return 0;
  }
  if (SwapByTwoRenames(tempPath, path)) return 0;
  return Abandon(tempPath, INVALID_HANDLE_VALUE, GetLastError());
}
