#pragma once

#include "ProgramState.h"

#include <string>

namespace quarnet {

// What the window menu's imports and patches keep between their steps: the
// files chosen last, and their question while it is open, with an outside
// change told meanwhile. It alone writes its record.
class ChangeFlows {
public:
    explicit ChangeFlows(ChangeFlowState& state) : state_(state) {}

    const ChangeFlowState& state() const { return state_; }
    bool asking() const { return state_.asking; }

    void questionOpened() { state_.asking = true; }
    void questionClosed() { state_.asking = false; }
    // An outside change told while the question is open waits for its
    // answer: true when it was kept for then.
    bool keepChangeWhileAsking()
    {
        state_.changedWhileAsking = state_.changedWhileAsking || state_.asking;
        return state_.asking;
    }
    // Whether an outside change waits for the answer; told once.
    bool takeChangeWhileAsking()
    {
        const bool changed = state_.changedWhileAsking;
        state_.changedWhileAsking = false;
        return changed;
    }

    void pictureChosen(const std::string& path) { state_.lastPicturePath = path; }
    void patchChosen(const std::string& path) { state_.lastPatchPath = path; }

private:
    ChangeFlowState& state_;
};

} // namespace quarnet
