#pragma once

#include "Change.h"
#include "ProgramState.h"
#include "mapfile/format/SafeWrite.h"
#include "platform/Files.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quarnet {

// The open map: its file, the history of its writes, its opening again after
// another program changed it, and its numbered backups. It alone writes its
// record; the rest of the window reads it here.
class MapDocument {
public:
    MapDocument(MapFileState& state, platform::Files& files);

    const MapFileState& state() const { return state_; }
    // A map is open: a file number and a path.
    bool isOpen() const { return state_.mapFileNumber != 0 && !state_.mapFileName.empty(); }
    platform::FileNumber file() const { return state_.mapFileNumber; }
    const std::string& path() const { return state_.mapFileName; }
    const WriteHistory& history() const { return state_.history; }

    // Opens the map at path, used exactly as given, and takes its length.
    // False when it can't be opened: the path is kept, no file is open.
    bool open(const std::string& path);
    // Closes it, and every other file, and forgets its history.
    void close();
    // Another program changed the file: it is opened again by its path, as
    // one that saves by replacing it leaves the one held open behind. The
    // next write keeps the file as it is now.
    enum class Reopened { gone, lengthChanged, sameLength };
    Reopened reopen();

    // The byte at offset of the open map; false when there is none.
    bool readByte(std::int64_t offset, std::uint8_t& byte);
    std::optional<std::vector<std::uint8_t>> readWhole();

    // A change made, undone or redone: the history follows.
    void recorded(const Change& change);
    void undone();
    void redone();

    // Whether a copy of the map as opened (or opened again) is in a backup.
    bool openedMapKept() const { return state_.openedMapKept; }
    void openedMapWasKept() { state_.openedMapKept = true; }
    // Keeps the map as opened, now holding `bytes`: the newest backup when it
    // holds just those, else a new numbered one, whose result is told
    // (nothing when the newest was the copy).
    std::optional<edits::WriteResult> keepOpenedMap(std::span<const std::uint8_t> bytes);
    // The backup a write makes next, and the one made last (the map's
    // folder when there is none).
    std::string nextBackupPath() const;
    std::string newestBackupPath() const;

private:
    MapFileState& state_;
    platform::Files& files_;
};

} // namespace quarnet
