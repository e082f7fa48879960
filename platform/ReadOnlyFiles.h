/*
 * A Files for commands that only read: it wraps a NativeFiles made with readOnly access and
 * forwards reads, lengths and path queries to it. open goes through openForReading and keeps why
 * it failed for openFailure. Every call that would write, create or rename fails without touching
 * the disk, and discard only closes.
 */
#pragma once

#include "FileFault.h"
#include "NativeFiles.h"

#include <cstdint>
#include <span>
#include <string>

namespace quarnet::platform {

// Files opened for reading only, and never written: what the commands that
// only read a map use, so they can't change it and work on files that are
// read-only. An open that fails tells why.
class ReadOnlyFiles final : public Files {
public:
    // A success leaves openFailure_ as it was, so it keeps the fault of the most recent open that
    // failed.
    FileNumber open(const std::string& utf8Path) override { return files_.openForReading(utf8Path, openFailure_); }
    std::int64_t length(FileNumber number) override { return files_.length(number); }
    bool readByte(FileNumber number, std::int64_t offset, std::uint8_t& byte) override
    {
        return files_.readByte(number, offset, byte);
    }
    std::int64_t readBytes(FileNumber number, std::int64_t offset, std::span<std::uint8_t> buffer) override
    {
        return files_.readBytes(number, offset, buffer);
    }
    // Writes and flushes fail here, before the file is reached.
    bool replaceByte(FileNumber, std::int64_t, std::uint8_t) override { return false; }
    bool flush(FileNumber) override { return false; }
    FileNumber create(const std::string&, bool& existed) override
    {
        existed = false;
        return 0;
    }
    bool append(FileNumber, std::span<const std::uint8_t>) override { return false; }
    void close(FileNumber number) override { files_.close(number); }
    // Nothing here was created, so nothing is deleted; the file is only closed.
    void discard(FileNumber number) override { files_.close(number); }
    void closeAll() override { files_.closeAll(); }
    FileNumber openForReading(const std::string& utf8Path, FileFault& fault) override
    {
        return files_.openForReading(utf8Path, fault);
    }
    bool renameCreated(FileNumber number, const std::string&) override
    {
        // The number is still closed, as renameCreated promises, before it reports failure.
        files_.close(number);
        return false;
    }
    PathKind pathKind(const std::string& utf8Path) override { return files_.pathKind(utf8Path); }
    std::optional<std::int64_t> lastWriteTime(const std::string& utf8Path) override
    {
        return files_.lastWriteTime(utf8Path);
    }
    bool isSameFile(const std::string& utf8PathA, const std::string& utf8PathB) override
    {
        return files_.isSameFile(utf8PathA, utf8PathB);
    }

    // Why the last open failed.
    FileFault openFailure() const { return openFailure_; }

private:
    // Read-only access also makes create fail in the wrapped object, so even calls made through it
    // can't write.
    NativeFiles files_ {NativeFiles::Access::readOnly};
    // none until an open fails.
    FileFault openFailure_ = FileFault::none;
};

} // namespace quarnet::platform
