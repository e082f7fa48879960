/*
 * Applies a BPS patch to a source held in memory, and reads the metadata a patch carries. applyBps
 * first checks the footer's patch CRC, then reads the header through PatchReader, whose view stops
 * before the footer, then checks the source and the target's length. It then decodes the actions
 * one by one into a target sized like the source, moving the two copy offsets with moveOffset and
 * checking each action's bounds before it writes. Any failure returns refused with a message and
 * an empty target.
 */
#include "mapfile/patches/BpsPatch.h"

#include "platform/Crc32.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

namespace quarnet::patches {

namespace {

using Bytes = std::span<const std::uint8_t>;
using texts::Text;

PatchedBytes refused(texts::Message why)
{
    // Empty target and default CRC; only the reason is filled in.
    return {{}, {}, std::move(why)};
}

constexpr std::string_view magic = bpsMagic;
constexpr std::size_t footerSize = 12; // three CRC-32s

std::uint32_t littleEndian(Bytes bytes, std::size_t at)
{
    std::uint32_t value = 0;
    // The loop starts at the highest byte, so bytes[at] ends lowest: 01 02 03 04 gives 0x04030201.
    // The caller keeps at + 4 within the span.
    for (int i = 3; i >= 0; --i)
        value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// Reads the patch's numbers and bytes in order, from after the magic up to
// the footer. Positions count from the patch's first byte.
class PatchReader {
public:
    // Cutting the view at `end` keeps number and take out of the footer; reading starts after the
    // magic.
    PatchReader(Bytes patch, std::size_t end) : patch_(patch.first(end)) {}

    bool atEnd() const { return at_ == patch_.size(); }
    std::size_t position() const { return at_; }
    std::size_t left() const { return patch_.size() - at_; }

    // Empty, with the reason set, when the number is cut short or needs more
    // than 64 bits.
    std::optional<std::uint64_t> number(std::optional<texts::Message>& reason)
    {
        // Each byte adds its seven bits times shift; after a byte without the top bit, shift grows
        // by 128 and is added once more, which undoes the encoder's minus one. Bytes 00 80: the
        // first leaves 128, the second adds 0 and ends, so 128.
        std::uint64_t value = 0;
        std::uint64_t shift = 1;
        const std::size_t start = at_;
        for (;;) {
            if (atEnd()) {
                reason = texts::message(Text::bpsNumberCutShort, start);
                return std::nullopt;
            }
            const std::uint8_t byte = patch_[at_++];
            std::uint64_t part = 0;
            if (__builtin_mul_overflow(std::uint64_t {byte & 0x7Fu}, shift, &part)
                || __builtin_add_overflow(value, part, &value))
                break;
            if ((byte & 0x80) != 0)
                return value;
            // Stops before shift itself would pass 64 bits.
            if (shift > std::numeric_limits<std::uint64_t>::max() >> 7)
                break;
            shift <<= 7;
            if (__builtin_add_overflow(value, shift, &value))
                break;
        }
        reason = texts::message(Text::bpsNumberOverflows, start);
        return std::nullopt;
    }

    // Does no bounds check: callers compare count with left() first.
    Bytes take(std::size_t count)
    {
        const Bytes taken = patch_.subspan(at_, count);
        at_ += count;
        return taken;
    }

private:
    Bytes patch_;
    std::size_t at_ = magic.size();
};

// Moves a copy offset by a signed step: the low bit is the sign. False when
// the result would leave 0..limit.
bool moveOffset(std::uint64_t step, std::uint64_t& offset, std::uint64_t limit)
{
    // Step 5 moves back 2 and step 4 moves forward 2.
    const std::uint64_t distance = step >> 1;
    if ((step & 1) != 0) {
        if (distance > offset)
            return false;
        offset -= distance;
    } else {
        // min keeps the subtraction from wrapping when offset already exceeds limit.
        if (distance > limit - std::min(offset, limit))
            return false;
        offset += distance;
    }
    return offset <= limit;
}

struct Header {
    std::uint64_t sourceSize = 0;
    std::uint64_t targetSize = 0;
    Bytes metadata;
};

// The header after the magic; empty with the reason set when it is damaged.
std::optional<Header> readHeader(PatchReader& reader, std::optional<texts::Message>& reason)
{
    Header header;
    const auto sourceSize = reader.number(reason);
    if (!sourceSize)
        return std::nullopt;
    const auto targetSize = reader.number(reason);
    if (!targetSize)
        return std::nullopt;
    const auto metadataSize = reader.number(reason);
    if (!metadataSize)
        return std::nullopt;
    // Checked before take, which does not check bounds.
    if (*metadataSize > reader.left()) {
        reason = texts::message(Text::bpsMetadataPastEnd, *metadataSize);
        return std::nullopt;
    }
    header.sourceSize = *sourceSize;
    header.targetSize = *targetSize;
    header.metadata = reader.take(static_cast<std::size_t>(*metadataSize));
    return header;
}

bool startsWithMagic(Bytes patch)
{
    return patch.size() >= magic.size() && std::ranges::equal(patch.first(magic.size()), magic);
}

} // namespace

PatchedBytes applyBps(Bytes patch, Bytes source)
{
    if (!startsWithMagic(patch))
        return refused(texts::message(Text::notBps));
    // The shortest acceptable patch is the magic, three one-byte numbers and the footer: 4 + 3 +
    // 12 = 19 bytes.
    if (patch.size() < magic.size() + 3 + footerSize)
        return refused(texts::message(Text::bpsTooShort, patch.size()));
    const std::size_t bodyEnd = patch.size() - footerSize;
    const std::uint32_t sourceCrc = littleEndian(patch, bodyEnd);
    const std::uint32_t targetCrc = littleEndian(patch, bodyEnd + 4);
    const std::uint32_t patchCrc = littleEndian(patch, bodyEnd + 8);
    // The patch CRC covers everything before its own four bytes, the source and target CRCs
    // included.
    const std::uint32_t actualPatchCrc = platform::crc32(patch.first(bodyEnd + 8));
    if (actualPatchCrc != patchCrc)
        return refused(texts::message(Text::bpsPatchCrc, actualPatchCrc, patchCrc));

    std::optional<texts::Message> reason;
    PatchReader reader(patch, bodyEnd);
    const std::optional<Header> header = readHeader(reader, reason);
    if (!header)
        return refused(std::move(*reason));
    const std::uint32_t actualSourceCrc = platform::crc32(source);
    if (header->sourceSize != source.size() || sourceCrc != actualSourceCrc)
        return refused(texts::message(Text::bpsOtherFile, header->sourceSize, sourceCrc, source.size(), actualSourceCrc));
    // Only patches that keep the source's length are applied, which is why the target can be sized
    // from the source.
    if (header->targetSize != source.size())
        return refused(texts::message(Text::bpsChangesLength, source.size(), header->targetSize));

    PatchedBytes result {std::vector<std::uint8_t>(source.size()), targetCrc, {}};
    std::vector<std::uint8_t>& target = result.target;
    const std::uint64_t size = target.size();
    std::uint64_t written = 0;
    std::uint64_t sourceCopyAt = 0;
    std::uint64_t targetCopyAt = 0;
    while (!reader.atEnd()) {
        const std::size_t actionAt = reader.position();
        const auto command = reader.number(reason);
        if (!command)
            return refused(std::move(*reason));
        // The low two bits name the action and the rest is the length minus one: command 9 is a
        // TargetRead of 3 bytes.
        const std::uint64_t length = (*command >> 2) + 1;
        // written never exceeds size, so this subtraction cannot wrap.
        if (length > size - written)
            return refused(texts::message(Text::bpsWritesPastEnd, actionAt, length, written));
        const auto into = target.begin() + static_cast<std::ptrdiff_t>(written);
        switch (*command & 3) {
        case bpsSourceRead:
            // A SourceRead copies from the same position it writes to, which stays inside the
            // source because both have the same length.
            std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(written), length, into);
            break;
        case bpsTargetRead:
            if (length > reader.left())
                return refused(texts::message(Text::bpsReadsPastPatchEnd, actionAt, length));
            std::ranges::copy(reader.take(static_cast<std::size_t>(length)), into);
            break;
        case bpsSourceCopy: {
            const auto step = reader.number(reason);
            if (!step)
                return refused(std::move(*reason));
            // The offset moves from where the previous SourceCopy ended, and the copied run must
            // fit in the source.
            if (!moveOffset(*step, sourceCopyAt, size) || length > size - sourceCopyAt)
                return refused(texts::message(Text::bpsCopiesOutsideSource, actionAt));
            std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(sourceCopyAt), length, into);
            sourceCopyAt += length;
            break;
        }
        case bpsTargetCopy: {
            const auto step = reader.number(reason);
            if (!step)
                return refused(std::move(*reason));
            // Byte by byte: a copy may repeat the bytes it has just written,
            // but never read one not yet written.
            if (!moveOffset(*step, targetCopyAt, size) || targetCopyAt >= written)
                return refused(texts::message(Text::bpsCopiesUnwritten, actionAt));
            // With targetCopyAt at written - 1 and length 4, the last byte written is repeated
            // four times, because each read index stays behind the write index.
            for (std::uint64_t i = 0; i < length; ++i)
                target[written + i] = target[targetCopyAt + i];
            targetCopyAt += length;
            break;
        }
        }
        written += length;
    }
    // The actions must fill the target exactly, not just stay inside it.
    if (written != size)
        return refused(texts::message(Text::bpsActionsEndEarly, written, size));
    const std::uint32_t actualTargetCrc = platform::crc32(target);
    if (actualTargetCrc != targetCrc)
        return refused(texts::message(Text::bpsTargetCrc, actualTargetCrc, targetCrc));
    return result;
}

std::string bpsMetadata(Bytes patch)
{
    // Needs only the magic and footer, a looser minimum than applyBps; any damage, including a
    // header reason that is dropped here, gives an empty string.
    if (!startsWithMagic(patch) || patch.size() < magic.size() + footerSize)
        return {};
    std::optional<texts::Message> reason;
    PatchReader reader(patch, patch.size() - footerSize);
    const std::optional<Header> header = readHeader(reader, reason);
    return header ? std::string(header->metadata.begin(), header->metadata.end()) : std::string();
}

} // namespace quarnet::patches
