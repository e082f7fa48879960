/*
 * Keeps the open map's record in the shared state: its path, file number, length, write history,
 * and whether the map as opened has been copied to a backup. open and reopen clear that flag.
 * keepOpenedMap sets it once a backup holds the bytes, so a later write knows whether a copy is
 * still needed.
 */
#include "MapDocument.h"

#include "PathNames.h"

#include <algorithm>

namespace quarnet {

MapDocument::MapDocument(MapFileState& state, platform::Files& files) : state_(state), files_(files)
{
}

bool MapDocument::open(const std::string& path)
{
    // The path is stored before opening, so a failed open still keeps it.
    state_.mapFileName = path;
    state_.mapFileNumber = files_.open(state_.mapFileName);
    if (state_.mapFileNumber == 0) {
        // Not open: no length the file never reported.
        state_.mapFileLength = 0;
        return false;
    }
    state_.mapFileLength = files_.length(state_.mapFileNumber);
    state_.openedMapKept = false;
    return true;
}

void MapDocument::close()
{
    files_.closeAll();
    state_.mapFileName.clear();
    state_.mapFileNumber = 0;
    state_.history.clear();
}

MapDocument::Reopened MapDocument::reopen()
{
    // The old number is closed first, because a program that saves by replacing the file leaves
    // that number on the replaced file. The flag is cleared even when the file is gone.
    files_.close(state_.mapFileNumber);
    state_.mapFileNumber = files_.open(state_.mapFileName);
    state_.openedMapKept = false;
    if (state_.mapFileNumber == 0)
        return Reopened::gone;
    const std::int64_t length = files_.length(state_.mapFileNumber);
    if (length == state_.mapFileLength)
        return Reopened::sameLength;
    state_.mapFileLength = length;
    return Reopened::lengthChanged;
}

bool MapDocument::readByte(std::int64_t offset, std::uint8_t& byte)
{
    return state_.mapFileNumber != 0 && files_.readByte(state_.mapFileNumber, offset, byte);
}

std::optional<std::vector<std::uint8_t>> MapDocument::readWhole()
{
    return edits::readWholeMap(files_, state_.mapFileNumber);
}

void MapDocument::recorded(const Change& change)
{
    state_.history.record(change);
}

void MapDocument::undone()
{
    state_.history.undone();
}

void MapDocument::redone()
{
    state_.history.redone();
}

std::optional<edits::WriteResult> MapDocument::keepOpenedMap(std::span<const std::uint8_t> bytes)
{
    // A backup that holds just these bytes already (made when the map was
    // last open, say) is the copy.
    const std::string newest = newestBackupPath();
    // When there is no backup, newestBackupPath gives the map's folder, so nothing is opened here
    // and a new copy is made.
    if (const platform::FileNumber backup = newest == paths::folder(state_.mapFileName) ? 0 : files_.open(newest)) {
        const std::optional<std::vector<std::uint8_t>> held = edits::readWholeMap(files_, backup);
        files_.close(backup);
        if (held && std::ranges::equal(*held, bytes)) {
            state_.openedMapKept = true;
            return std::nullopt;
        }
    }
    edits::WriteResult copy = edits::keepBackupCopy(files_, state_.mapFileName, bytes);
    // Only a written copy marks the map as kept; the result is returned either way, so the caller
    // can report a failure.
    if (copy.written)
        state_.openedMapKept = true;
    return copy;
}

} // namespace quarnet
