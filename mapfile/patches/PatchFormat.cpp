/*
 * Works out a patch's format from its first bytes or from its file name. It names formats, writes
 * CRCs as hexadecimal text, and sends applying to the IPS or BPS reader according to the patch's
 * own bytes. Making a patch goes through PatchMaker once both inputs are known to be the same
 * length.
 */
#include "mapfile/patches/PatchFormat.h"

#include "mapfile/patches/PatchMaker.h"

#include "mapfile/patches/BpsPatch.h"
#include "mapfile/patches/IpsPatch.h"

#include <algorithm>
#include <cctype>

namespace quarnet::patches {

namespace {

bool startsWith(std::span<const std::uint8_t> bytes, std::string_view magic)
{
    return bytes.size() >= magic.size() && std::ranges::equal(bytes.first(magic.size()), magic);
}

bool endsWithNoCase(std::string_view text, std::string_view ending)
{
    // Only the text's characters are lowered, so `ending` must be given in lower case to match.
    return text.size() >= ending.size()
           && std::ranges::equal(text.substr(text.size() - ending.size()), ending, [](char a, char b) {
                  return std::tolower(static_cast<unsigned char>(a)) == b;
              });
}

} // namespace

PatchFormat patchFormatOf(std::span<const std::uint8_t> patch)
{
    // An empty or short patch matches neither magic and gives none.
    if (startsWith(patch, "PATCH"))
        return PatchFormat::ips;
    if (startsWith(patch, "BPS1"))
        return PatchFormat::bps;
    return PatchFormat::none;
}

PatchFormat patchFormatOfName(std::string_view fileName)
{
    if (endsWithNoCase(fileName, ".ips"))
        return PatchFormat::ips;
    if (endsWithNoCase(fileName, ".bps"))
        return PatchFormat::bps;
    return PatchFormat::none;
}

bool isPatch(std::span<const std::uint8_t> firstBytes, std::string_view fileName)
{
    // Either test alone is enough, so "x.ips" full of garbage still counts as a patch and gets
    // refused as one.
    return patchFormatOf(firstBytes) != PatchFormat::none || patchFormatOfName(fileName) != PatchFormat::none;
}

std::string_view formatName(PatchFormat format)
{
    switch (format) {
    case PatchFormat::ips:
        return "IPS";
    case PatchFormat::bps:
        return "BPS";
    case PatchFormat::none:
        break;
    }
    // Reached for none and for any value outside the enum.
    return "neither IPS nor BPS";
}

std::string crcText(std::uint32_t crc)
{
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string text(8, '0');
    // Fills from the last digit leftward, four bits per step: 0x2A gives "0000002A".
    for (int i = 7; i >= 0; --i, crc >>= 4)
        text[static_cast<std::size_t>(i)] = digits[crc & 0xF];
    return text;
}

PatchedBytes applyPatch(std::span<const std::uint8_t> patch, std::span<const std::uint8_t> source)
{
    // The choice goes by content, not by the file's name.
    switch (patchFormatOf(patch)) {
    case PatchFormat::ips:
        return applyIps(patch, source);
    case PatchFormat::bps:
        return applyBps(patch, source);
    case PatchFormat::none:
        break;
    }
    // An empty patch gets its own message so that it isn't reported as merely unrecognised.
    if (patch.empty())
        return {{}, {}, texts::message(texts::Text::patchEmpty)};
    return {{}, {}, texts::message(texts::Text::notAPatch)};
}

EncodedPatch makePatch(PatchFormat format, std::span<const std::uint8_t> original,
                       std::span<const std::uint8_t> modified, std::string_view metadata)
{
    // Checked before any encoder is made. The whole of both inputs then goes in one add, so the
    // size check in finish holds.
    if (original.size() != modified.size())
        return {{}, texts::message(texts::Text::patchInputsDiffer, original.size(), modified.size())};
    PatchMaker maker(format, original.size(), metadata);
    maker.add(original, modified);
    return maker.finish();
}

} // namespace quarnet::patches
