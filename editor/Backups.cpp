#include "MapDocument.h"

#include "PathNames.h"
#include "mapfile/format/SafeWrite.h"

#include <optional>

namespace quarnet {

// The one the safe write takes next: the first of its names that is free.
std::string MapDocument::nextBackupPath() const
{
    const std::string& mapPath = state_.mapFileName;
    int number = 0;
    while (files_.exists(edits::numberedBackupPath(mapPath, number)))
        ++number;
    return edits::numberedBackupPath(mapPath, number);
}

std::string MapDocument::newestBackupPath() const
{
    // The one written last, whatever its number: a backup deleted by hand
    // frees its name for the next write.
    const std::string& mapPath = state_.mapFileName;
    std::string newest;
    std::int64_t newestTime = 0;
    for (int number = 0; number < 1000; ++number) {
        const std::string path = edits::numberedBackupPath(mapPath, number);
        const std::optional<std::int64_t> time = files_.lastWriteTime(path);
        if (!time) {
            if (number > 0)
                break;
            continue;
        }
        // Of two written within the clock's step (a second where the times
        // come in whole seconds, as on Windows), the later number was made later.
        if (newest.empty() || *time >= newestTime) {
            newest = path;
            newestTime = *time;
        }
    }
    return newest.empty() ? paths::folder(mapPath) : newest;
}

} // namespace quarnet
