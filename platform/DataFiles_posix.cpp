/*
 * The POSIX side of data files. Candidates come in order: beside the program, then under quarnet/
 * in the user's XDG data folder, then in each XDG system data folder. Existence is tested with
 * stat, which also decides whether a demo map is offered.
 */
#include "DataFiles.h"

#include "ExecutableDirectory.h"

#include <cstdlib>
#include <sys/stat.h>

namespace quarnet::platform {

namespace {

constexpr std::string_view folderName = "quarnet";

// An environment variable's value; empty when unset.
std::string_view environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

void addCandidate(std::vector<std::string>& candidates, std::string_view dataFolder, std::string_view fileName)
{
    // Empty and relative entries are skipped: in "a:/b", "a" gives no candidate.
    if (dataFolder.empty() || dataFolder.front() != '/')
        return;
    candidates.push_back(joinPath(joinPath(dataFolder, folderName), fileName));
}

} // namespace

bool isExistingFile(std::string_view utf8Path)
{
    struct stat status {};
    // stat follows symbolic links, so a link to a regular file counts; S_ISREG turns down folders.
    return ::stat(std::string(utf8Path).c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::vector<std::string> dataFileCandidates(std::string_view programDirectory, std::string_view fileName)
{
    std::vector<std::string> candidates {joinPath(programDirectory, fileName)};

    std::string home(environment("XDG_DATA_HOME"));
    // An empty XDG_DATA_HOME counts as unset. With HOME unset too, home stays empty and
    // addCandidate skips it.
    if (home.empty() && !environment("HOME").empty())
        home = joinPath(environment("HOME"), ".local/share");
    addCandidate(candidates, home, fileName);

    std::string_view folders = environment("XDG_DATA_DIRS");
    // An unset or empty list falls back to the default folders.
    if (folders.empty())
        folders = "/usr/local/share/:/usr/share/";
    while (!folders.empty()) {
        // "/usr/local/share/:/usr/share/" is split into two entries. A trailing colon leaves
        // nothing after it, which ends the loop, and "::" gives empty entries that are skipped.
        const std::size_t colon = folders.find(':');
        addCandidate(candidates, folders.substr(0, colon), fileName);
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    }
    return candidates;
}

std::optional<std::string> findDemoMap(std::string_view programDirectory)
{
    // A map beside the program means a new user is not pointed to a demo.
    if (isExistingFile(joinPath(programDirectory, mapFileName)))
        return std::nullopt;
    std::string demo = joinPath(joinPath(programDirectory, "demo"), mapFileName);
    if (!isExistingFile(demo))
        return std::nullopt;
    return demo;
}

} // namespace quarnet::platform
