/*
 * Applies an IPS patch to a copy of the source. It checks the "PATCH" header, then reads records
 * one after another, each either copying literal bytes or filling a run, until "EOF". After that
 * it accepts either nothing or a three-byte truncation length equal to the source's own length.
 * Every refusal goes through refused, so a refused result never carries patched bytes.
 */
#include "mapfile/patches/IpsPatch.h"

#include <algorithm>
#include <string>

namespace quarnet::patches {

namespace {

using Bytes = std::span<const std::uint8_t>;
using texts::Text;

PatchedBytes refused(texts::Message why)
{
    // An empty target and no CRC, so a caller that checks only the refusal never sees half-patched
    // bytes.
    return {{}, {}, std::move(why)};
}

constexpr std::string_view header = ipsHeader;
constexpr std::string_view footer = ipsFooter;
// Joins count bytes, most significant first: 01 02 03 gives 0x010203. Callers pass at most three
// bytes, so the value fits.
std::uint32_t bigEndian(Bytes bytes, std::size_t at, std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = value << 8 | bytes[at + i];
    return value;
}

} // namespace

std::optional<texts::Message> ipsSizeRefusal(std::size_t fileSize)
{
    // A file of exactly ipsLargestFile bytes still passes.
    if (fileSize <= ipsLargestFile)
        return std::nullopt;
    return texts::message(texts::Text::ipsTooLarge, fileSize);
}

PatchedBytes applyIps(Bytes patch, Bytes source)
{
    PatchedBytes result;
    if (patch.size() < header.size() || !std::ranges::equal(patch.first(header.size()), header))
        return refused(texts::message(Text::notIps));
    result.target.assign(source.begin(), source.end());
    std::size_t at = header.size();
    for (int record = 1;; ++record) {
        // The footer is looked for before each record, so a record whose offset bytes spell "EOF"
        // would end the patch instead.
        if (at + footer.size() <= patch.size() && std::ranges::equal(patch.subspan(at, footer.size()), footer)) {
            at += footer.size();
            break;
        }
        // Neither a footer nor a full five-byte record header is left. `record` counts from 1 and
        // `at` is where the record starts, for the message.
        if (at + 5 > patch.size())
            return refused(texts::message(Text::ipsRecordCutShort, record, at));
        const std::uint32_t offset = bigEndian(patch, at, 3);
        std::size_t length = bigEndian(patch, at + 3, 2);
        at += 5;
        const bool rle = length == 0;
        if (rle) {
            // An RLE record needs two bytes of run length and one byte to repeat.
            if (at + 3 > patch.size())
                return refused(texts::message(Text::ipsRleCutShort, record, at - 5));
            length = bigEndian(patch, at, 2);
        } else if (length > patch.size() - at) {
            return refused(texts::message(Text::ipsRecordPastPatchEnd, record, at - 5, length));
        }
        // Records that reach past the source's end are refused, so the target keeps the source's
        // length; at - 5 is the record's start.
        if (offset + length > source.size())
            return refused(texts::message(Text::ipsRecordPastFileEnd, record, at - 5, length, offset, source.size()));
        const auto into = result.target.begin() + offset;
        if (rle) {
            // The byte to repeat follows the two-byte run length.
            std::fill_n(into, length, patch[at + 2]);
            at += 3;
        } else {
            std::copy_n(patch.begin() + static_cast<std::ptrdiff_t>(at), length, into);
            at += length;
        }
    }
    const std::size_t rest = patch.size() - at;
    // A three-byte truncation length is accepted only when it equals the source's size, so nothing
    // is cut.
    if (rest == 3) {
        const std::uint32_t truncatedLength = bigEndian(patch, at, 3);
        if (truncatedLength != source.size())
            return refused(texts::message(Text::ipsCutsFile, truncatedLength, source.size()));
    } else if (rest != 0) {
        return refused(texts::message(Text::ipsStrayBytes, rest));
    }
    return result;
}

} // namespace quarnet::patches
