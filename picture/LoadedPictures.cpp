/*
 * Keeps each loaded picture's decode under the number pictures_ gives it, and decides when each
 * decode may go on to its rest. load takes the prefetched decode when its path matches or makes a
 * new one, waits for the top band, numbers the decode and queues it in restsNotStarted_.
 * startRests lets the queued rests go once allowRests has been called and the hooks don't hold
 * them. prepareDrawing waits for a rest only when the visible part reaches below the top band. A
 * failed rest reaches the window's thread through handOver_, which then calls tellBroken.
 */
#include "LoadedPictures.h"

#include <algorithm>
#include <cstdint>

namespace quarnet {

LoadedPictures::LoadedPictures(MakeDecoder makeDecoder, DecodeHooks* hooks)
    : makeDecoder_(std::move(makeDecoder)), hooks_(hooks)
{
}

void LoadedPictures::whenRestFails(std::function<void(int picture)> handOver)
{
    handOver_ = std::move(handOver);
}

void LoadedPictures::setBrokenHandler(std::function<void(int picture)> handler)
{
    brokenHandler_ = std::move(handler);
}

void LoadedPictures::tellBroken(int picture) const
{
    if (find(picture) && brokenHandler_)
        brokenHandler_(picture);
}

void LoadedPictures::useDecode(std::unique_ptr<PictureDecode> decode)
{
    prefetch_ = std::move(decode);
}

int LoadedPictures::load(const std::string& utf8Path)
{
    std::unique_ptr<PictureDecode> decode = std::move(prefetch_);
    // A prefetched decode for another path is destroyed when decode is replaced, and its
    // destructor stops and joins its worker.
    if (!decode || decode->path() != utf8Path)
        decode = std::make_unique<PictureDecode>(utf8Path, makeDecoder_(), hooks_);
    // The failed decode is destroyed on return; 0 is how load reports the failure.
    if (!decode->waitForTop())
        return 0;
    // The reference is taken first, because decode is empty once it is moved into pictures_.
    PictureDecode& added = *decode;
    const int picture = pictures_.add(std::move(decode));
    // handOver_ is copied into each decode's callback, so it must be set before load; a later
    // whenRestFails leaves pictures already loaded as they were.
    if (handOver_)
        added.whenRestFails([handOver = handOver_, picture] { handOver(picture); });
    restsNotStarted_.push_back(picture);
    // Before allowRests the rest stays queued, so it decodes only when the canvas is painted or a
    // drawing waits for it.
    if (restsAllowed_)
        startRests();
    return picture;
}

void LoadedPictures::release(int picture)
{
    pictures_.release(picture);
}

PictureDecode* LoadedPictures::find(int picture) const
{
    const std::unique_ptr<PictureDecode>* found = pictures_.find(picture);
    return found ? found->get() : nullptr;
}

LoadedPictures::Drawing LoadedPictures::prepareDrawing(int picture, int x, int y, int canvasWidth,
                                                       int canvasHeight) const
{
    PictureDecode* decode = find(picture);
    if (!decode)
        return Drawing::nothing;
    if (!decode->waitForTop() || decode->failed())
        return Drawing::broken;
    // The part of the picture on the canvas, for any ints.
    const PictureSize size = decode->size();
    // Done in 64 bits so that x + width cannot overflow; e.g. x = -300, width 1000, canvas 800
    // gives left 0 and right 700.
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t {x} + size.width, canvasWidth);
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t {y} + size.height, canvasHeight);
    if (left >= right || top >= bottom)
        return Drawing::nothing;
    // The top band is enough when the visible rows end within the first min(height, 240) rows: y =
    // 0 on a 200-high canvas gives bottom 200 <= 240, so top; y = -100 on a 600-high canvas gives
    // 600 > 140, so the rest.
    if (bottom <= std::int64_t {y} + std::min(size.height, PictureDecode::bandHeight))
        return Drawing::top;
    // waitForRest starts the rest itself, even before allowRests or while the hooks hold rests,
    // and blocks until it ends.
    return decode->waitForRest() ? Drawing::topAndRest : Drawing::broken;
}

void LoadedPictures::allowRests()
{
    restsAllowed_ = true;
    startRests();
}

void LoadedPictures::startRests()
{
    // The queue is kept while held, so the next allowRests or load tries again.
    if (hooks_ && hooks_->restsHeld())
        return;
    // Numbers released since are skipped, and the whole queue is cleared.
    for (const int picture : restsNotStarted_) {
        if (PictureDecode* decode = find(picture))
            decode->startRest();
    }
    restsNotStarted_.clear();
}

bool LoadedPictures::isWhole(int picture) const
{
    const PictureDecode* decode = find(picture);
    return decode && decode->whole();
}

} // namespace quarnet
