#include "Files.h"

namespace quarnet::platform {

bool Files::readWholeFile(const std::string& utf8Path, std::vector<std::uint8_t>& bytes, FileFault& fault)
{
    const FileNumber file = openForReading(utf8Path, fault);
    if (file == 0)
        return false;
    const std::int64_t length = this->length(file);
    if (length < 0) {
        close(file);
        fault = FileFault::unopenable;
        return false;
    }
    bytes.resize(static_cast<std::size_t>(length));
    const std::int64_t count = readBytes(file, 0, bytes);
    // A byte past the length told at first: the file grew meanwhile.
    std::uint8_t beyond = 0;
    const std::int64_t more = count == length ? readBytes(file, length, std::span(&beyond, 1)) : 0;
    close(file);
    if (count < 0 || more < 0) {
        fault = FileFault::unopenable;
        return false;
    }
    if (count != length || more != 0) {
        fault = FileFault::changedWhileRead;
        return false;
    }
    return true;
}

bool Files::replaceWholeFile(const std::string& utf8Path, std::span<const std::uint8_t> bytes, FileFault& fault)
{
    if (pathKind(utf8Path) == PathKind::other) {
        fault = FileFault::notCreatable;
        return false;
    }
    // The new file's name: the first free one of a few, so that one left
    // behind by a stopped program is never written into.
    FileNumber file = 0;
    for (int attempt = 0; file == 0 && attempt < 100; ++attempt) {
        bool existed = false;
        file = create(utf8Path + ".new" + (attempt == 0 ? std::string() : std::to_string(attempt)), existed);
        if (file == 0 && !existed)
            break;
    }
    if (file == 0) {
        fault = FileFault::notCreatable;
        return false;
    }
    if ((!bytes.empty() && !append(file, bytes)) || !flush(file)) {
        discard(file);
        fault = FileFault::writeFailed;
        return false;
    }
    if (!renameCreated(file, utf8Path)) {
        fault = FileFault::notCreatable;
        return false;
    }
    return true;
}

} // namespace quarnet::platform
