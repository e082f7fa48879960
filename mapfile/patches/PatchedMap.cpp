/*
 * patchMap applies a patch through applyPatch and re-checks the length. It then compares the
 * result with the map byte by byte, listing each changed byte and counting it by the file region
 * it lies in. changeSummary picks the short or the detailed message from those counts.
 */
#include "mapfile/patches/PatchedMap.h"

#include "mapfile/format/BlockLayout.h"

namespace quarnet::patches {

texts::Message changeSummary(const ChangeCounts& counts)
{
    // Nothing outside the terrain codes changed, so the summary gives no breakdown.
    if (counts.others() == 0)
        return texts::message(texts::Text::changeSummary, counts.blocks, 0);
    return texts::message(texts::Text::changeSummaryWhere, counts.blocks, counts.others(), counts.header, counts.records,
                          counts.afterRecords);
}

PatchedMap patchMap(std::span<const std::uint8_t> patch, std::span<const std::uint8_t> map, std::int64_t baseOffset)
{
    PatchedMap result;
    // Set before applying, so a refused result still says which format was tried.
    result.format = patchFormatOf(patch);
    PatchedBytes patched = applyPatch(patch, map);
    if (patched.refusal) {
        result.refusal = std::move(patched.refusal);
        return result;
    }
    // The formats' readers keep the length; a patch is refused otherwise
    // rather than trusted.
    if (patched.target.size() != map.size()) {
        result.refusal = texts::message(texts::Text::patchChangesLength);
        return result;
    }
    for (std::size_t i = 0; i < map.size(); ++i) {
        if (patched.target[i] == map[i])
            continue;
        const auto offset = static_cast<std::int64_t>(i);
        result.changes.push_back({offset, patched.target[i]});
        // Regions are judged from baseOffset, where block 1 starts, so the same offset can fall in
        // another region for another map.
        switch (blocks::regionOf(baseOffset, offset)) {
        case blocks::FileRegion::header:
            ++result.counts.header;
            break;
        case blocks::FileRegion::codeByte:
            ++result.counts.blocks;
            break;
        case blocks::FileRegion::recordRest:
            ++result.counts.records;
            break;
        case blocks::FileRegion::afterRecords:
            ++result.counts.afterRecords;
            break;
        }
    }
    // The target and CRC are filled in only on success; a refusal leaves them empty.
    result.target = std::move(patched.target);
    result.targetCrc = patched.targetCrc;
    return result;
}

} // namespace quarnet::patches
