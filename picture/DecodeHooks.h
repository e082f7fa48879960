#pragma once

#include <functional>

namespace quarnet {

// Where a test steps into the picture decodes to catch them in states that
// otherwise last an instant. The program gives none; a decode without hooks
// behaves as with these defaults.
class DecodeHooks {
public:
    virtual ~DecodeHooks() = default;

    // While true, the rests of loaded pictures are not started: each decodes
    // only when a drawing needs it. LoadedPictures::allowRests starts those
    // waiting once this is false again.
    virtual bool restsHeld() const { return false; }

    // On a worker, at each of its rest decode's questions whether to stop. A
    // hook may wait here, for as long as stopRequested() says no.
    virtual void restDecodeAsking(const std::function<bool()>& stopRequested) { (void)stopRequested; }
};

} // namespace quarnet
