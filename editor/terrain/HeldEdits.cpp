/*
 * Keeps the terrain names painted but not yet written, one per block, and groups their changes
 * into strokes that become undo steps. paint works only between beginStroke and endStroke.
 * strokeSeen_ and strokeEntry_ let a block painted again within the same stroke update its one
 * entry instead of adding another. set is the single place names_ changes, and it keeps held_ as
 * the count of named blocks. undo and redo do nothing while a stroke is open, and move whole steps
 * between the two stacks.
 */
#include "HeldEdits.h"

#include <algorithm>

namespace quarnet::terrainedit {

HeldEdits::HeldEdits(std::int32_t blockCount)
    : names_(static_cast<std::size_t>(blockCount), noName), paintedOver_(static_cast<std::size_t>(blockCount), 0),
      strokeSeen_(static_cast<std::size_t>(blockCount), 0), strokeEntry_(static_cast<std::size_t>(blockCount), 0)
{
}

void HeldEdits::set(std::int32_t block, NameIndex name)
{
    // The block must be 1..count: paint checks this, and undo and redo only replay blocks that
    // paint recorded.
    NameIndex& held = names_[static_cast<std::size_t>(block - 1)];
    if (held == noName && name != noName)
        ++held_;
    else if (held != noName && name == noName)
        --held_;
    held = name;
}

void HeldEdits::beginStroke()
{
    // Beginning while a stroke is open first ends that stroke as its own step.
    if (strokeOpen_)
        endStroke();
    strokeOpen_ = true;
    stroke_.clear();
    // A fresh number makes every earlier strokeSeen_ mark stale without clearing the array.
    ++strokeNumber_;
}

void HeldEdits::paint(std::int32_t block, NameIndex name, std::uint8_t fileCode)
{
    if (!strokeOpen_ || block < 1 || block > static_cast<std::int32_t>(names_.size()))
        return;
    const std::size_t at = static_cast<std::size_t>(block - 1);
    const NameIndex before = names_[at];
    // Painting a block's current name records nothing.
    if (before == name)
        return;
    if (strokeSeen_[at] == strokeNumber_) {
        // Painted before in this stroke: its entry keeps the first name.
        stroke_[strokeEntry_[at]].after = name;
    } else {
        strokeSeen_[at] = strokeNumber_;
        strokeEntry_[at] = static_cast<std::uint32_t>(stroke_.size());
        stroke_.push_back({block, before, name});
    }
    // Recorded only over a block with no name, so a block repainted before being written keeps the
    // code from its first paint.
    if (before == noName)
        paintedOver_[at] = fileCode;
    set(block, name);
}

void HeldEdits::revertStroke()
{
    // Backwards, so a block painted twice in the stroke gets its first name.
    for (auto change = stroke_.rbegin(); change != stroke_.rend(); ++change)
        set(change->block, change->before);
    stroke_.clear();
    // A new number, so blocks painted again in the still-open stroke get fresh entries whose
    // before is their restored name.
    ++strokeNumber_;
}

void HeldEdits::endStroke()
{
    if (!strokeOpen_)
        return;
    strokeOpen_ = false;
    // A block painted and painted back within the stroke changed nothing.
    std::erase_if(stroke_, [](const HeldChange& c) { return c.before == c.after; });
    if (stroke_.empty())
        return;
    // Kept at its size: a thousand strokes' spare room would add up.
    stroke_.shrink_to_fit();
    undo_.push_back(std::move(stroke_));
    stroke_ = {};
    // A new step makes any redo steps unreachable, so they are dropped.
    redo_.clear();
}

void HeldEdits::cancelStroke()
{
    revertStroke();
    strokeOpen_ = false;
}

std::vector<std::int32_t> HeldEdits::undo()
{
    std::vector<std::int32_t> blocks;
    if (strokeOpen_ || undo_.empty())
        return blocks;
    std::vector<HeldChange> step = std::move(undo_.back());
    undo_.pop_back();
    // Applied in reverse, so each block ends on its name from before the step.
    for (auto change = step.rbegin(); change != step.rend(); ++change) {
        set(change->block, change->before);
        blocks.push_back(change->block);
    }
    redo_.push_back(std::move(step));
    return blocks;
}

std::vector<std::int32_t> HeldEdits::redo()
{
    std::vector<std::int32_t> blocks;
    if (strokeOpen_ || redo_.empty())
        return blocks;
    std::vector<HeldChange> step = std::move(redo_.back());
    redo_.pop_back();
    // Applied forward, so each block ends on its after name.
    for (const HeldChange& change : step) {
        set(change.block, change.after);
        blocks.push_back(change.block);
    }
    undo_.push_back(std::move(step));
    return blocks;
}

std::vector<std::int32_t> HeldEdits::heldBlocks() const
{
    std::vector<std::int32_t> blocks;
    blocks.reserve(held_);
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] != noName)
            blocks.push_back(static_cast<std::int32_t>(i + 1));
    return blocks;
}

void HeldEdits::clear()
{
    // paintedOver_ and strokeNumber_ are kept; paint records a new code the next time a block goes
    // from no name to a name.
    std::ranges::fill(names_, noName);
    held_ = 0;
    stroke_.clear();
    strokeOpen_ = false;
    undo_.clear();
    redo_.clear();
}

} // namespace quarnet::terrainedit
