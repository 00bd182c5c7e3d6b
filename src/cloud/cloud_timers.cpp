// Cloud: the frame timers and the application's lifecycle moments.
#include <chrono>
#include <thread>

#include "cloud/cloud.h"

namespace tevra {

void Cloud::update(double dt) {
    if (!started_) {
        // The end of the start frame: a linked device takes its session, any other reads
        // the server's clock. A lost PIN would only spend one of the account's attempts.
        started_ = true;
        if (linked() && pin_lost_.empty())
            claim();
        else
            sync_time();
    }
    clock_timer_ += dt;
    if (clock_timer_ >= CLOCK_SECS) sync_time();
    if (claim_countdown_ >= 0.0 && claim_waiting()) {
        claim_countdown_ -= dt;
        if (claim_countdown_ <= 0.0) {
            claim_countdown_ = busy ? 1.0 : -1.0;
            if (!busy) claim();
        }
    }
    if (!active()) return;

    if (save_countdown_ >= 0.0) {
        save_countdown_ -= dt;
        if (save_countdown_ <= 0.0) {
            save_countdown_ = -1.0;
            if (busy)
                save_countdown_ = 1.0;
            else if (change_hash() != last_hash_)
                upload(false, nullptr);
        }
    }
    check_timer_ += dt;
    if (check_timer_ >= CHECK_SECS) {
        check_timer_ = 0.0;
        if (save_countdown_ < 0.0) check_remote();
    }
}

void Cloud::leaving() {
    if (active() && !busy && change_hash() != last_hash_) {
        save_countdown_ = -1.0;
        upload(false, nullptr);
    }
}

void Cloud::returned() {
    if (clock_timer_ > RESUME_SECS) sync_time();
    // Back with a claim still owed to an absent server: try at once.
    if (claim_countdown_ >= 0.0 && claim_waiting() && !busy) {
        claim_countdown_ = -1.0;
        claim();
        return;
    }
    if (save_countdown_ < 0.0) check_remote();
}

void Cloud::wait_idle(double max_secs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(max_secs);
    while (busy && env_.http.in_flight() > 0 && std::chrono::steady_clock::now() < end) {
        env_.http.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace tevra
