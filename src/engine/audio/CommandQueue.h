// A fixed-size ring of mixer commands for one producer (the main thread) and one consumer (the
// audio thread). Neither side locks or allocates; a full ring refuses the push and the producer
// keeps the command until there is room.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>

#include "engine/audio/MixerCommand.h"

namespace Kel::Engine {

class CommandQueue {
public:
    static constexpr std::size_t CAPACITY = 1024;

    // Producer side.
    bool TryPush(const MixerCommand& command) {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) == CAPACITY) {
            return false;
        }
        slots_[tail % CAPACITY] = command;
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

    // Consumer side.
    bool TryPop(MixerCommand& command) {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) {
            return false;
        }
        command = slots_[head % CAPACITY];
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

private:
    std::array<MixerCommand, CAPACITY> slots_{};
    // Apart, so that the two threads do not share a cache line.
    alignas(64) std::atomic<std::size_t> head_{0};
    alignas(64) std::atomic<std::size_t> tail_{0};
};

}  // namespace Kel::Engine
