/*
 * The platform-independent half of NativeFiles: it hands out FileNumbers for native handles and
 * keeps two maps, open_ for every open handle and created_ for the files that create made, with
 * their paths. The per-platform files open, read and write through these maps and call remember or
 * rememberCreated to register a handle. Closing removes a number from both maps, so a closed
 * number is never taken as created.
 */
#include "NativeFiles.h"

#include "WholeFiles.h"

#include <limits>

namespace quarnet::platform {

NativeFiles::~NativeFiles()
{
    // No handle outlives the object.
    closeAll();
}

bool NativeFiles::find(FileNumber number, NativeHandle& handle) const
{
    const auto it = open_.find(number);
    if (it == open_.end())
        return false;
    handle = it->second;
    return true;
}

bool NativeFiles::findCreated(FileNumber number, NativeHandle& handle) const
{
    // Only files that create made qualify, so append, which uses this, refuses files that open
    // opened.
    return created_.contains(number) && find(number, handle);
}

FileNumber NativeFiles::rememberCreated(NativeHandle handle, const std::string& utf8Path)
{
    const FileNumber number = remember(handle);
    // The path is kept so that discard can delete the file and renameCreated can move it by name.
    created_.emplace(number, utf8Path);
    return number;
}

void NativeFiles::close(FileNumber number)
{
    const auto it = open_.find(number);
    if (it == open_.end())
        return;
    closeHandle(it->second);
    open_.erase(it);
    // A number reused later for an opened file must not count as created.
    created_.erase(number);
}

void NativeFiles::closeAll()
{
    for (const auto& [number, handle] : open_)
        closeHandle(handle);
    open_.clear();
    created_.clear();
}

FileNumber NativeFiles::open(const std::string& utf8Path)
{
    // The access chosen at construction applies; readOnly opens without write rights.
    return openExisting(utf8Path, access_);
}

FileNumber NativeFiles::openForReading(const std::string& utf8Path, FileFault& fault)
{
    // The path is checked first, so the fault can tell a missing path from a folder or device
    // before any open is tried.
    switch (pathKind(utf8Path)) {
    case PathKind::none:
        fault = FileFault::missing;
        return 0;
    case PathKind::other:
        fault = FileFault::notRegular;
        return 0;
    case PathKind::regularFile:
        break;
    }
    // Always read-only, whatever access_ is.
    const FileNumber number = openExisting(utf8Path, Access::readOnly);
    if (number == 0)
        fault = FileFault::unopenable;
    return number;
}

bool NativeFiles::isSameFile(const std::string& utf8PathA, const std::string& utf8PathB)
{
    return platform::isSameFile(utf8PathA, utf8PathB);
}

FileNumber NativeFiles::remember(NativeHandle handle)
{
    // Numbers count up from 1; after the largest they start again at the
    // lowest free one, so 0 is never handed out.
    FileNumber number = lastNumber_;
    do {
        // For example, with 1 to 3 handed out and 2 closed, the next is 4; only after the largest
        // does the search start again at 1, and then it takes 2.
        number = number == std::numeric_limits<FileNumber>::max() ? 1 : number + 1;
    } while (open_.count(number) != 0);
    lastNumber_ = number;
    open_.emplace(number, handle);
    return number;
}

} // namespace quarnet::platform
