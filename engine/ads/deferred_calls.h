#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine::ads {

// The networks' answers as main-thread work on a later frame: a call posted during one
// frame runs at the start of a later one, once the run's unscaled time has reached its
// due time, so game speed and pauses of game time never hold an answer back.
class DeferredCalls {
public:
    void Post(std::function<void()> call, double delaySeconds = 0.0);
    // At a frame start: runs what is due, earliest due first, in posting order among equals.
    void RunDue();
    size_t pending() const { return entries_.size(); }

private:
    struct Entry {
        uint64_t frame;
        double due;
        uint64_t order;
        std::function<void()> call;
    };
    std::vector<Entry> entries_;
    uint64_t nextOrder_ = 0;
};

// Posts a notice for an ad object; it is dropped when the object has been released first.
template <class Ad, class Notice>
void PostNotice(DeferredCalls& calls, const std::shared_ptr<Ad>& ad, Notice&& notice,
                double delaySeconds = 0.0) {
    calls.Post(
        [weak = std::weak_ptr<Ad>(ad), notice = std::forward<Notice>(notice)] {
            if (std::shared_ptr<Ad> alive = weak.lock()) notice(*alive);
        },
        delaySeconds);
}

}  // namespace engine::ads
