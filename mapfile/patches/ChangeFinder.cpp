/*
 * Finds where two files of one length differ from chunks fed in turn, keeping the open window, its
 * trailing equal bytes, the last byte, the size so far and both running CRCs between calls. A
 * window opens at a difference and closes once windowGap equal bytes follow its last differing
 * byte, or at finish; each closed window goes to the sink in file order, so finish must follow the
 * last add.
 */
#include "mapfile/patches/ChangeFinder.h"

#include "platform/Crc32.h"

#include <cstring>

namespace quarnet::patches {

namespace {

// The first position from `at` where the two differ, or their size: equal
// stretches are skipped 64 bytes at a time.
std::size_t nextDifference(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b, std::size_t at)
{
    constexpr std::size_t step = 64;
    // memcmp settles 64 equal bytes per call; the byte loop then finds the exact position. b must
    // be at least as long as a.
    while (at + step <= a.size() && std::memcmp(a.data() + at, b.data() + at, step) == 0)
        at += step;
    while (at < a.size() && a[at] == b[at])
        ++at;
    return at;
}

} // namespace

void ChangeFinder::add(std::span<const std::uint8_t> original, std::span<const std::uint8_t> modified)
{
    originalCrc_ = platform::crc32(original, originalCrc_);
    modifiedCrc_ = platform::crc32(modified, modifiedCrc_);
    const std::size_t size = original.size();
    std::size_t at = 0;
    while (at < size) {
        // A full gap means windowGap equal bytes followed the last difference, so the window is
        // complete.
        if (!windowOpen_ || gap_.size() == windowGap) {
            // Nothing to grow: on to the next difference.
            closeWindow();
            const std::size_t next = nextDifference(original, modified, at);
            // Records the byte just before the next difference, which becomes that window's
            // `before` even when it was in an earlier chunk.
            if (next > at)
                last_ = modified[next - 1];
            if (next == size)
                break;
            // Offsets count from the file's start: size_ holds the bytes of earlier chunks.
            window_.offset = size_ + next;
            window_.before = last_;
            windowOpen_ = true;
            at = next;
        }
        if (original[at] != modified[at]) {
            // Held equal bytes join the window only when another difference follows, so a window
            // ends at a differing byte: with windowGap 8, a difference, 3 equal bytes and a
            // difference make one 5-byte window.
            window_.original.insert(window_.original.end(), gap_.begin(), gap_.end());
            window_.modified.insert(window_.modified.end(), gap_.begin(), gap_.end());
            gap_.clear();
            window_.original.push_back(original[at]);
            window_.modified.push_back(modified[at]);
        } else {
            gap_.push_back(modified[at]);
        }
        last_ = modified[at];
        ++at;
    }
    // Reached after the break too, so the next chunk's offsets stay right.
    size_ += size;
}

void ChangeFinder::finish()
{
    closeWindow();
}

void ChangeFinder::closeWindow()
{
    // Called with no window open, it only clears and hands on nothing.
    if (windowOpen_)
        sink_(window_);
    windowOpen_ = false;
    window_.original.clear();
    window_.modified.clear();
    gap_.clear();
}

} // namespace quarnet::patches
