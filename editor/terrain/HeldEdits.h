#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quarnet::terrainedit {

// A terrain name by its place in the legend (terrain::nameColours()), or none.
using NameIndex = std::int8_t;
inline constexpr NameIndex noName = -1;

// One block a stroke changed: the held name before and after.
struct HeldChange {
    std::int32_t block = 0;
    NameIndex before = noName;
    NameIndex after = noName;
};

// The names painted on the map and not yet written: a name per block, with
// the file's code it was painted over, and the strokes that made them, each
// kept as the blocks it changed so that it can be taken back and made again.
class HeldEdits {
public:
    explicit HeldEdits(std::int32_t blockCount);

    // The name held for a block 1..blockCount; noName when none.
    NameIndex nameAt(std::int32_t block) const { return names_[static_cast<std::size_t>(block - 1)]; }
    // The file's code under the block when it was first painted.
    std::uint8_t codeWhenPainted(std::int32_t block) const { return paintedOver_[static_cast<std::size_t>(block - 1)]; }
    std::size_t heldCount() const { return held_; }
    bool empty() const { return held_ == 0; }

    // A stroke in progress: each painted block is held at once. A block
    // painted twice in one stroke is recorded once, with its first name.
    void beginStroke();
    void paint(std::int32_t block, NameIndex name, std::uint8_t fileCode);
    // The blocks the stroke in progress changed so far.
    std::span<const HeldChange> strokeSoFar() const { return stroke_; }
    // Takes back what the stroke in progress painted, and keeps it open.
    void revertStroke();
    // Ends it as one step of undo; a stroke that changed nothing is no step.
    void endStroke();
    // Ends it and takes it back: nothing of it stays.
    void cancelStroke();
    bool strokeOpen() const { return strokeOpen_; }

    // The last stroke taken back, or made again; the blocks it changed
    // (empty when there was none).
    std::vector<std::int32_t> undo();
    std::vector<std::int32_t> redo();
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }

    // Every held block, in block order.
    std::vector<std::int32_t> heldBlocks() const;
    // Drops every held name and every stroke.
    void clear();

private:
    void set(std::int32_t block, NameIndex name);

    std::vector<NameIndex> names_;
    std::vector<std::uint8_t> paintedOver_;
    std::size_t held_ = 0;
    bool strokeOpen_ = false;
    std::vector<HeldChange> stroke_;
    // The stroke number that last touched each block, and its entry there.
    std::vector<std::int32_t> strokeSeen_;
    std::vector<std::uint32_t> strokeEntry_;
    std::int32_t strokeNumber_ = 0;
    std::vector<std::vector<HeldChange>> undo_;
    std::vector<std::vector<HeldChange>> redo_;
};

} // namespace quarnet::terrainedit
