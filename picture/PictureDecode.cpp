/*
 * Decodes one picture on a worker thread started by the constructor: open, decode the top band and
 * publish it, then wait until the rest is wanted or a stop is asked, decode the rest and publish
 * it. mutex_ guards the published state, and each change is followed by notify_all on changed_ so
 * that waitForTop, waitForRest and waitForRestWanted wake. rest_ goes from Held to Wanted to
 * Decoded or Failed, or straight from Held to Decoded or Failed when there is no rest. The
 * destructor sets stop_ and joins; the decoder's next stop question ends a decode under way.
 */
#include "PictureDecode.h"

#include "mapfile/pictures/PixelLimit.h"

#include <algorithm>

namespace quarnet {

PictureDecode::PictureDecode(std::string utf8Path, std::unique_ptr<PictureDecoder> decoder, DecodeHooks* hooks)
    : path_(std::move(utf8Path)), decoder_(std::move(decoder)), hooks_(hooks), worker_([this] { work(); })
{
}

PictureDecode::~PictureDecode()
{
    {
        const std::lock_guard lock(mutex_);
        // Set under the mutex so that a worker in waitForRestWanted cannot check its condition,
        // miss the stop and then sleep.
        stop_ = true;
    }
    changed_.notify_all();
    // Joined before the members the worker uses are destroyed.
    worker_.join();
}

void PictureDecode::work()
{
    PictureDecoder& decoder = *decoder_;
    const PictureDecoder::Stopped stopped = [this] { return this->stopped(); };
    const PictureSize size = decoder.open(path_, stopped);
    // A size that decodableSize refuses fails without any row being decoded; the top band is
    // min(height, 240) rows.
    const bool topDecoded = pictures::decodableSize(size.width, size.height)
                            && decoder.decodeTop(std::min(size.height, bandHeight));
    // A picture 240 rows high has no rest; one 241 rows high has a rest of one row.
    const bool hasRest = topDecoded && size.height > bandHeight;
    // Closed before each result is published, so that once the picture is
    // whole or failed its file is closed and the decoder's memory freed.
    if (!hasRest)
        decoder.close();
    finishTop(topDecoded, size, hasRest);
    if (!hasRest)
        return;
    // A stop here leaves rest_ as it was; only the destructor sets stop_.
    if (!waitForRestWanted()) {
        decoder.close();
        return;
    }
    // Only the worker touches decodingRest_, so it needs no lock. From here on, each stop question
    // also passes through the hooks.
    decodingRest_ = true;
    const bool restDecoded = decoder.decodeRest(bandHeight);
    decoder.close();
    finishRest(restDecoded);
}

bool PictureDecode::stopped()
{
    if (decodingRest_ && hooks_)
        hooks_->restDecodeAsking([this] { return stop_.load(); });
    return stop_;
}

void PictureDecode::finishTop(bool decoded, PictureSize size, bool hasRest)
{
    {
        const std::lock_guard lock(mutex_);
        topDecoded_ = decoded;
        // A failed top publishes a zero size.
        size_ = decoded ? size : PictureSize {};
        topDone_ = true;
        if (!hasRest)
            rest_ = decoded ? Rest::Decoded : Rest::Failed;
    }
    changed_.notify_all();
}

bool PictureDecode::waitForRestWanted()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return rest_ == Rest::Wanted || stop_; });
    return !stop_;
}

void PictureDecode::finishRest(bool decoded)
{
    std::function<void()> tell;
    {
        const std::lock_guard lock(mutex_);
        rest_ = decoded ? Rest::Decoded : Rest::Failed;
        if (!decoded && !stop_)
            tell = tellFailure_;
    }
    changed_.notify_all();
    if (tell)
        tell();
}

bool PictureDecode::waitForTop()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return topDone_; });
    return topDecoded_;
}

void PictureDecode::whenRestFails(std::function<void()> tell)
{
    const std::lock_guard lock(mutex_);
    tellFailure_ = std::move(tell);
}

void PictureDecode::startRest()
{
    {
        const std::lock_guard lock(mutex_);
        // Only Held moves to Wanted, so repeated calls, and calls after the result, do nothing.
        if (rest_ != Rest::Held)
            return;
        rest_ = Rest::Wanted;
    }
    changed_.notify_all();
}

bool PictureDecode::waitForRest()
{
    startRest();
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return rest_ == Rest::Decoded || rest_ == Rest::Failed; });
    return rest_ == Rest::Decoded;
}

bool PictureDecode::failed() const
{
    const std::lock_guard lock(mutex_);
    // This is also true for a failed top, since finishTop sets Failed when there is no rest.
    return rest_ == Rest::Failed;
}

bool PictureDecode::whole() const
{
    const std::lock_guard lock(mutex_);
    return rest_ == Rest::Decoded;
}

} // namespace quarnet
