/*
 * Passes every call straight to the wrapped platform::Files, except flush, which reaches it only
 * while flushes is true. The benchmarks set flushes per run from their argument and set it back to
 * true when done, so later runs see the real behaviour.
 */
#pragma once

#include "platform/Files.h"

namespace quarnet::bench {

// Files whose flush does nothing, to tell the write's own cost from the disk's.
class NoFlushFiles final : public platform::Files {
public:
    // The wrapped files are held by reference and must outlive this object; BenchWindow declares
    // native before files so it is built first and destroyed last.
    explicit NoFlushFiles(platform::Files& real) : real_(real) {}
    // Starts true, so a new wrapper acts exactly like the real files until a benchmark clears it.
    bool flushes = true;

    platform::FileNumber open(const std::string& path) override { return real_.open(path); }
    std::int64_t length(platform::FileNumber n) override { return real_.length(n); }
    bool readByte(platform::FileNumber n, std::int64_t o, std::uint8_t& b) override { return real_.readByte(n, o, b); }
    std::int64_t readBytes(platform::FileNumber n, std::int64_t o, std::span<std::uint8_t> b) override
    {
        return real_.readBytes(n, o, b);
    }
    bool replaceByte(platform::FileNumber n, std::int64_t o, std::uint8_t b) override
    {
        return real_.replaceByte(n, o, b);
    }
    // When flushes is false, the real flush is skipped and success is reported, so callers carry
    // on as if the bytes reached the disk. WriteHeld100k with Arg 0 therefore times only the
    // program's own write.
    bool flush(platform::FileNumber n) override { return flushes ? real_.flush(n) : true; }
    platform::FileNumber create(const std::string& path, bool& existed) override { return real_.create(path, existed); }
    bool append(platform::FileNumber n, std::span<const std::uint8_t> b) override { return real_.append(n, b); }
    void close(platform::FileNumber n) override { real_.close(n); }
    void discard(platform::FileNumber n) override { real_.discard(n); }
    void closeAll() override { real_.closeAll(); }
    platform::FileNumber openForReading(const std::string& path, platform::FileFault& fault) override
    {
        return real_.openForReading(path, fault);
    }
    bool renameCreated(platform::FileNumber n, const std::string& path) override { return real_.renameCreated(n, path); }
    platform::PathKind pathKind(const std::string& path) override { return real_.pathKind(path); }
    std::optional<std::int64_t> lastWriteTime(const std::string& path) override { return real_.lastWriteTime(path); }
    bool isSameFile(const std::string& a, const std::string& b) override { return real_.isSameFile(a, b); }

private:
    platform::Files& real_;
};

} // namespace quarnet::bench
