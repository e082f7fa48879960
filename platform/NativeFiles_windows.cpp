/*
 * Win32 side of NativeFiles: each FileNumber maps to a HANDLE kept as an integer, and every read
 * or write first moves the handle's file pointer to the offset, then reads or writes whole through
 * windows::readAll or writeAll. Opened files are shared for reading and writing with other
 * programs, while created files are shared for reading only until renameCreated or discard closes
 * them. The file length is asked of the system each time it is needed, so a write never goes past
 * the end of an opened file.
 */
#include "NativeFiles.h"

#include "WindowsCalls.h"
#include "WindowsText.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace quarnet::platform {

namespace {

HANDLE toHandle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

// The size as the system reports it now; -1 when the query fails.
std::int64_t currentLength(HANDLE file)
{
    LARGE_INTEGER size {};
    if (!::GetFileSizeEx(file, &size))
        return -1;
    return size.QuadPart;
}

// Moves the handle's shared file pointer; every read and write relies on it, so it must come
// straight before each one.
bool seek(HANDLE file, std::int64_t offset)
{
    LARGE_INTEGER position {};
    position.QuadPart = offset;
    return ::SetFilePointerEx(file, position, nullptr, FILE_BEGIN) != 0;
}

} // namespace

FileNumber NativeFiles::openExisting(const std::string& utf8Path, Access access)
{
    if (utf8Path.empty() || utf8Path.find('\0') != std::string::npos)
        return 0;
    // Win32 wide-character calls take UTF-16, so the UTF-8 path is converted first.
    const std::wstring path = utf8ToWide(utf8Path);
    // OPEN_EXISTING: never creates or empties. Sharing lets the game and other
    // tools keep the file open beside us.
    const DWORD rights = access == Access::readOnly ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    const HANDLE file = ::CreateFileW(path.c_str(), rights,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    // Only disk files are kept; a pipe or a character device is closed and refused.
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        ::CloseHandle(file);
        return 0;
    }
    return remember(reinterpret_cast<std::intptr_t>(file));
}

std::int64_t NativeFiles::length(FileNumber number)
{
    NativeHandle handle;
    if (!find(number, handle))
        return -1;
    return currentLength(toHandle(handle));
}

bool NativeFiles::readByte(FileNumber number, std::int64_t offset, std::uint8_t& byte)
{
    NativeHandle handle;
    if (!find(number, handle) || offset < 0)
        return false;
    const HANDLE file = toHandle(handle);
    // Without this seek the read would start wherever the last call left the pointer.
    if (!seek(file, offset))
        return false;
    std::uint8_t buffer = 0;
    if (windows::readAll(file, std::span(&buffer, 1)) != 1)
        return false;
    byte = buffer;
    return true;
}

std::int64_t NativeFiles::readBytes(FileNumber number, std::int64_t offset, std::span<std::uint8_t> buffer)
{
    NativeHandle handle;
    if (!find(number, handle) || offset < 0)
        return -1;
    const HANDLE file = toHandle(handle);
    if (!seek(file, offset))
        return -1;
    return windows::readAll(file, buffer);
}

bool NativeFiles::replaceByte(FileNumber number, std::int64_t offset, std::uint8_t byte)
{
    NativeHandle handle;
    if (!find(number, handle) || offset < 0)
        return false;
    const HANDLE file = toHandle(handle);
    // An offset at or past the end is refused, so a write never grows an opened file; for a
    // 10-byte file, offsets 0 to 9 are written and 10 is not.
    if (offset >= currentLength(file) || !seek(file, offset))
        return false;
    return windows::writeAll(file, std::span(&byte, 1));
}

bool NativeFiles::flush(FileNumber number)
{
    NativeHandle handle;
    if (!find(number, handle))
        return false;
    // The same call serves opened and created files, pushing both the bytes and the file's size.
    return ::FlushFileBuffers(toHandle(handle)) != 0;
}

FileNumber NativeFiles::create(const std::string& utf8Path, bool& existed)
{
    existed = false;
    if (access_ == Access::readOnly || utf8Path.empty() || utf8Path.find('\0') != std::string::npos)
        return 0;
    // CREATE_NEW: an existing file is never opened. Shared for reading only
    // while it is written.
    const std::wstring path = utf8ToWide(utf8Path);
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // The error is read at once, before any other call can overwrite it.
        const DWORD error = ::GetLastError();
        // A folder in the way is refused as denied access, not as existing.
        existed = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS
                  || ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
        return 0;
    }
    return rememberCreated(reinterpret_cast<std::intptr_t>(file), utf8Path);
}

bool NativeFiles::append(FileNumber number, std::span<const std::uint8_t> bytes)
{
    NativeHandle handle;
    if (!findCreated(number, handle))
        return false;
    const HANDLE file = toHandle(handle);
    // The current end is asked for each time, so appends follow one another: two 4-byte appends
    // land at offsets 0 and 4.
    const std::int64_t end = currentLength(file);
    return end >= 0 && seek(file, end) && windows::writeAll(file, bytes);
}

void NativeFiles::discard(FileNumber number)
{
    const auto it = created_.find(number);
    // The path is taken before close, since close erases the created_ entry that holds it.
    const std::wstring path = it == created_.end() ? std::wstring() : utf8ToWide(it->second);
    // A file is deleted once closed.
    close(number);
    if (!path.empty())
        ::DeleteFileW(path.c_str());
}

bool NativeFiles::renameCreated(FileNumber number, const std::string& utf8Path)
{
    const auto it = created_.find(number);
    if (it == created_.end() || utf8Path.empty() || utf8Path.find('\0') != std::string::npos) {
        discard(number);
        return false;
    }
    const std::wstring from = utf8ToWide(it->second);
    // A file is renamed once closed.
    close(number);
    // REPLACE_EXISTING puts the file in place of any file at utf8Path; WRITE_THROUGH returns only
    // once the move is on disk. On failure the new file is deleted, so no incomplete copy stays
    // behind.
    if (!::MoveFileExW(from.c_str(), utf8ToWide(utf8Path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileW(from.c_str());
        return false;
    }
    return true;
}

PathKind NativeFiles::pathKind(const std::string& utf8Path)
{
    if (utf8Path.find('\0') != std::string::npos)
        return PathKind::none;
    const DWORD attributes = ::GetFileAttributesW(utf8ToWide(utf8Path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return PathKind::none;
    // Anything that is not a folder counts as a regular file here.
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? PathKind::other : PathKind::regularFile;
}

std::optional<std::int64_t> NativeFiles::lastWriteTime(const std::string& utf8Path)
{
    WIN32_FILE_ATTRIBUTE_DATA data {};
    if (utf8Path.find('\0') != std::string::npos
        || !::GetFileAttributesExW(utf8ToWide(utf8Path).c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    // The two 32-bit halves of the FILETIME are joined into one 64-bit count, which is only
    // compared with another file's.
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32)
                                     | data.ftLastWriteTime.dwLowDateTime);
}

void NativeFiles::closeHandle(NativeHandle handle)
{
    ::CloseHandle(toHandle(handle));
}

} // namespace quarnet::platform
