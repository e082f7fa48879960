#pragma once

#include "picture/DecodeHooks.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace quarnet::testing {

// Holds the picture decodes back where a test must catch them: the rests of
// loaded pictures before they start, and a rest's decode part way.
class HeldDecodes final : public DecodeHooks {
public:
    // While held, a loaded picture's rest decodes only when a drawing needs
    // it. After letting go, LoadedPictures::allowRests starts the others.
    void holdRests(bool held) { restsHeld_ = held; }
    bool restsHeld() const override { return restsHeld_; }

    // The next rest decode to get under way holds at its first question
    // whether to stop until it is stopped, so that it is caught in progress.
    void holdNextRestPartWay() { holdPartWay_ = true; }
    // Whether a rest decode is being held so.
    bool restHeldPartWay() const { return heldPartWay_; }

    void restDecodeAsking(const std::function<bool()>& stopRequested) override
    {
        if (!holdPartWay_.exchange(false))
            return;
        heldPartWay_ = true;
        while (!stopRequested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // As a new window's: nothing held.
    void reset()
    {
        restsHeld_ = false;
        holdPartWay_ = false;
        heldPartWay_ = false;
    }

private:
    bool restsHeld_ = false; // the window's thread's own
    std::atomic<bool> holdPartWay_ {false};
    std::atomic<bool> heldPartWay_ {false};
};

} // namespace quarnet::testing
