/*
 * PatchMaker owns a ChangeFinder whose callback passes each window of changes to whichever encoder
 * the constructor set up. Either exactly one encoder exists or there is a refusal, so each window
 * is encoded once. add feeds the finder, and finish checks that fileSize bytes arrived, finishes
 * the finder, and only then takes the encoder's bytes. makeFilePatch drives this from two open
 * files read in matching chunks.
 */
#include "mapfile/patches/PatchMaker.h"

#include <algorithm>
#include <vector>

namespace quarnet::patches {

PatchMaker::PatchMaker(PatchFormat format, std::size_t fileSize, std::string_view metadata)
    : fileSize_(fileSize), finder_([this](const ChangeWindow& window) {
          if (ips_)
              ips_->add(window);
          if (bps_)
              bps_->add(window);
      })
{
    switch (format) {
    case PatchFormat::ips:
        // A file over ipsLargestFile gets a refusal and no encoder, so later adds are dropped.
        refusal_ = ipsSizeRefusal(fileSize);
        if (!refusal_)
            ips_.emplace();
        return;
    case PatchFormat::bps:
        // BPS gets the size and metadata up front; there is no size refusal here.
        bps_.emplace(fileSize, metadata);
        return;
    case PatchFormat::none:
        break;
    }
    // PatchFormat::none leaves both encoders empty.
    refusal_ = texts::message(texts::Text::patchNeedsFormat);
}

void PatchMaker::add(std::span<const std::uint8_t> original, std::span<const std::uint8_t> modified)
{
    // Once refused, input is ignored rather than encoded.
    if (!refusal_)
        finder_.add(original, modified);
}

EncodedPatch PatchMaker::finish()
{
    if (refusal_)
        return {{}, refusal_};
    // Fewer or more bytes than announced are refused before the finder is finished.
    if (finder_.size() != fileSize_)
        return {{}, texts::message(texts::Text::patchInputsShort, finder_.size(), fileSize_)};
    finder_.finish();
    if (ips_)
        return {ips_->finish(), {}};
    // Only reached with bps_ engaged: without a refusal the constructor made exactly one encoder.
    // BPS takes both CRCs from the finder.
    return {bps_->finish(finder_.originalCrc(), finder_.modifiedCrc()), {}};
}

namespace {

texts::Message readFailure(texts::Text role, const std::string& path)
{
    return texts::message(texts::Text::patchReadFailed).withFile(path).withPart(texts::message(role));
}

std::string fileNameOf(const std::string& path)
{
    // Either separator counts: "maps\a.map" gives "a.map". A path with neither is returned whole.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

EncodedPatch makeFilePatch(platform::Files& files, const PatchInputs& inputs, PatchFormat format,
                           std::string_view tool)
{
    const std::int64_t length = files.length(inputs.original);
    const std::int64_t moddedLength = files.length(inputs.modded);
    // A negative length means the length couldn't be found.
    if (length < 0 || moddedLength < 0)
        return {{}, texts::message(texts::Text::patchLengthsUnknown)};
    if (length != moddedLength)
        return {{}, texts::message(texts::Text::patchLengthsDiffer, length, moddedLength)};
    // With tool "t" and path "d/m.map" this gives "tool: t\nmap: m.map\n". IPS ignores it.
    const std::string metadata = "tool: " + std::string(tool) + "\nmap: " + fileNameOf(inputs.originalPath) + "\n";
    PatchMaker maker(format, static_cast<std::size_t>(length), metadata);
    if (maker.refusal())
        return {{}, maker.refusal()};

    // Both buffers are reused for every chunk. A 150000-byte file is read as 65536, 65536 and
    // 18928 bytes.
    constexpr std::size_t chunk = 64 * 1024;
    std::vector<std::uint8_t> originalBytes(chunk);
    std::vector<std::uint8_t> moddedBytes(chunk);
    for (std::int64_t position = 0; position < length; position += static_cast<std::int64_t>(chunk)) {
        const auto count = static_cast<std::size_t>(std::min<std::int64_t>(length - position, chunk));
        const std::span<std::uint8_t> originalChunk = std::span(originalBytes).first(count);
        const std::span<std::uint8_t> moddedChunk = std::span(moddedBytes).first(count);
        // Only count bytes are asked for, so a short last chunk is read exactly; any shorter read
        // is a failure naming the file and its role.
        if (files.readBytes(inputs.original, position, originalChunk) != static_cast<std::int64_t>(count))
            return {{}, readFailure(texts::Text::roleOriginal, inputs.originalPath)};
        if (files.readBytes(inputs.modded, position, moddedChunk) != static_cast<std::int64_t>(count))
            return {{}, readFailure(texts::Text::roleModded, inputs.moddedPath)};
        maker.add(originalChunk, moddedChunk);
    }
    return maker.finish();
}

} // namespace quarnet::patches
