// The rewrite's steps on Windows (see replace_steps.h for why each exists).
#include "platform/win32/replace_steps.h"

#include <cerrno>
#include <vector>

#include "platform/dos_files.h"
#include "platform/win32/handles.h"

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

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

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.find_last_of("\\/:");
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

[[noreturn]] void Abandon(const std::string& tempPath, HANDLE h, std::string_view name, DWORD error) {
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  DeleteFileA(tempPath.c_str());
  IoErrorExit(name, ErrnoOf(error));
}

}  // namespace

std::string KeptOldPath(const std::string& path) {
  return path + ".old";
}

void PutBackKeptOld(const std::string& path) {
  std::string kept = KeptOldPath(path);
  if (!Exists(kept)) return;
  if (Exists(path)) {
    DeleteFileA(kept.c_str());
  } else {
    MoveFileExA(kept.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH);
  }
}

std::string WriteTemporary(const std::string& path, std::span<const uint8_t> bytes,
                           std::string_view name) {
  char temp[MAX_PATH + 1];
  if (GetTempFileNameA(FolderOf(path).c_str(), "vlt", 0, temp) == 0) {
    IoErrorExit(name, ErrnoOf(GetLastError()));
  }
  std::string tempPath = temp;
  HANDLE h = CreateFileA(temp, GENERIC_WRITE, kShareAll, nullptr, TRUNCATE_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) Abandon(tempPath, h, name, GetLastError());
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD n = 0;
    if (!WriteFile(h, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &n, nullptr) ||
        n == 0) {
      Abandon(tempPath, h, name, GetLastError());
    }
    done += n;
  }
  if (!FlushFileBuffers(h)) Abandon(tempPath, h, name, GetLastError());
  CloseHandle(h);
  return tempPath;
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
  std::string kept = KeptOldPath(path);
  bool hadOld = Exists(path);
  if (hadOld && !MoveFileExA(path.c_str(), kept.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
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

void SwapInTemporary(const std::string& tempPath, const std::string& path, std::string_view name) {
  if (RenameReplacingOpenFile(tempPath, path)) return;
  if (MoveFileExA(tempPath.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return;
  }
  if (SwapByTwoRenames(tempPath, path)) return;
  Abandon(tempPath, INVALID_HANDLE_VALUE, name, GetLastError());
}
