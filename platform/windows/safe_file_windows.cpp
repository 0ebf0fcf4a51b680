// writeFileSafely on Windows: wide-character calls throughout, so any path reaches the file system as
// UTF-16. The data is flushed to the disk before the temporary file takes the target's name, and the
// rename itself is written through, so a failure at any point leaves the old file whole.
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <climits>

#include "export/safe_file.h"
#include "export/temporary_name.h"

namespace corvane {

namespace {

constexpr int kNameAttempts = 100;

std::error_code errnoCode(int err) { return std::make_error_code(static_cast<std::errc>(err)); }

// The portable condition for the failures callers tell apart; the system's own code otherwise.
std::error_code windowsCode(DWORD err) {
  switch (err) {
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      return std::make_error_code(std::errc::file_exists);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return std::make_error_code(std::errc::permission_denied);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return std::make_error_code(std::errc::no_space_on_device);
    default:
      return {static_cast<int>(err), std::system_category()};
  }
}

std::error_code createTemporary(const std::filesystem::path& target, std::filesystem::path& temporary, int& fd) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temporary = temporarySibling(target);
    const int err = ::_wsopen_s(&fd, temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                                _SH_DENYRW, _S_IREAD | _S_IWRITE);
    if (err == 0) return {};
    fd = -1;
    if (err != EEXIST) return errnoCode(err);
  }
  return errnoCode(EEXIST);
}

std::error_code writeAll(int fd, std::span<const std::byte> bytes) {
  while (!bytes.empty()) {
    const unsigned chunk = bytes.size() > INT_MAX ? INT_MAX : static_cast<unsigned>(bytes.size());
    const int n = ::_write(fd, bytes.data(), chunk);
    if (n < 0) return errnoCode(errno);
    if (n == 0) return errnoCode(EIO);
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return {};
}

// Gives the finished temporary file the target's name. Replacing is one rename over the old file;
// keeping refuses an existing target (ERROR_ALREADY_EXISTS).
std::error_code moveIntoPlace(const std::filesystem::path& temporary, const std::filesystem::path& target,
                              ExistingFile existing) {
  DWORD flags = MOVEFILE_WRITE_THROUGH;
  if (existing == ExistingFile::Replace) flags |= MOVEFILE_REPLACE_EXISTING;
  if (::MoveFileExW(temporary.c_str(), target.c_str(), flags) != 0) return {};
  return windowsCode(::GetLastError());
}

}  // namespace

std::error_code writeFileSafely(const std::filesystem::path& target, std::span<const std::byte> bytes,
                                ExistingFile existing) {
  std::error_code probe;
  if (existing == ExistingFile::Keep && std::filesystem::exists(std::filesystem::symlink_status(target, probe))) {
    return std::make_error_code(std::errc::file_exists);  // fail early; the rename checks again
  }

  // Windows refuses to replace a read-only file; Wine, running as a Unix user, would not.
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return std::make_error_code(std::errc::permission_denied);
  }

  std::filesystem::path temporary;
  int fd = -1;
  if (const std::error_code error = createTemporary(target, temporary, fd)) return error;

  std::error_code error = writeAll(fd, bytes);
  if (!error && ::_commit(fd) != 0) error = errnoCode(errno);  // FlushFileBuffers
  if (::_close(fd) != 0 && !error) error = errnoCode(errno);
  if (!error) error = moveIntoPlace(temporary, target, existing);
  if (error) {
    ::_wunlink(temporary.c_str());
    return error;
  }
  return {};
}

}  // namespace corvane
