/*
 * Finds a data file the program reads, and the map picture to show with a map. Existence is asked
 * through a Files, so a caller can pass its own; the overloads without one use a read-only
 * NativeFiles.
 */
#include "DataFiles.h"

#include "ExecutableDirectory.h"
#include "NativeFiles.h"

namespace quarnet::platform {

namespace {

#ifdef _WIN32
// On Windows either slash ends a folder in a map path.
constexpr std::string_view separators = "\\/";
#else
constexpr std::string_view separators = "/";
#endif

bool isFile(Files& files, const std::string& path)
{
    // Folders and missing paths both count as absent.
    return files.pathKind(path) == PathKind::regularFile;
}

} // namespace

std::string findDataFile(std::string_view programDirectory, std::string_view fileName, Files& files)
{
    // The usual case first, before the other folders are asked for (on
    // Windows, by the shell).
    std::string beside = joinPath(programDirectory, fileName);
    if (isFile(files, beside))
        return beside;
    for (const std::string& candidate : dataFileCandidates(programDirectory, fileName)) {
        if (isFile(files, candidate))
            return candidate;
    }
    // When no candidate exists, the path beside the program is still returned.
    return beside;
}

std::string findDataFile(std::string_view programDirectory, std::string_view fileName)
{
    NativeFiles files(NativeFiles::Access::readOnly);
    return findDataFile(programDirectory, fileName, files);
}

std::string findMapPicture(std::string_view programDirectory, std::string_view mapPath, Files& files)
{
    // For "C:\game\SANGO7.MPC" the last separator is at 7, giving the folder "C:\game\". A bare
    // name or an empty path has no separator and goes straight to findDataFile.
    if (const std::size_t separator = mapPath.find_last_of(separators); separator != std::string_view::npos) {
        std::string beside = joinPath(mapPath.substr(0, separator + 1), mapPictureName);
        if (isFile(files, beside))
            return beside;
    }
    return findDataFile(programDirectory, mapPictureName, files);
}

std::string findMapPicture(std::string_view programDirectory, std::string_view mapPath)
{
    NativeFiles files(NativeFiles::Access::readOnly);
    return findMapPicture(programDirectory, mapPath, files);
}

} // namespace quarnet::platform
