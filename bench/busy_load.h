#pragma once
// A machine under load for a benchmark's second figure: one spinning thread per core while it
// lives.
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

class BusyLoad {
public:
    BusyLoad() : cores_(std::max(1u, std::thread::hardware_concurrency())) {
        for (unsigned k = 0; k < cores_; ++k)
            threads_.emplace_back([this] {
                volatile unsigned long long spin = 0;
                while (!stop_.load(std::memory_order_relaxed)) spin = spin + 1;
            });
    }
    ~BusyLoad() {
        stop_ = true;
        for (std::thread& t : threads_) t.join();
    }
    BusyLoad(const BusyLoad&) = delete;
    BusyLoad& operator=(const BusyLoad&) = delete;
    unsigned cores() const { return cores_; }

private:
    unsigned cores_;
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};
