// The state of a set of buttons for one tick: held down, went down this tick, went up this tick.
// Edges are recorded as transitions arrive, so a press and release inside one tick still shows as
// pressed (and released) for that tick.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>

namespace Kel::Engine {

template <typename Id, std::size_t COUNT>
class ButtonStates {
public:
    static constexpr std::size_t SIZE = COUNT;
    // One button's state as a bit set, the form an input tape stores.
    static constexpr std::uint8_t DOWN = 1;
    static constexpr std::uint8_t PRESSED = 2;
    static constexpr std::uint8_t RELEASED = 4;
    static constexpr std::uint8_t ALL_BITS = DOWN | PRESSED | RELEASED;

    bool IsDown(Id id) const { return Test(down_, id); }
    bool WasPressed(Id id) const { return Test(pressed_, id); }
    bool WasReleased(Id id) const { return Test(released_, id); }
    bool AnyDown() const { return down_.any(); }
    bool AnyPressed() const { return pressed_.any(); }

    // A transition during the current tick; setting the state it already has changes nothing.
    void Set(Id id, bool isDown) {
        const auto i = static_cast<std::size_t>(id);
        if (i >= COUNT || down_[i] == isDown) {
            return;
        }
        (isDown ? pressed_ : released_)[i] = true;
        down_[i] = isDown;
    }
    void ReleaseAll() {
        released_ |= down_;
        down_.reset();
    }
    // Starts a tick: held buttons stay held, edges are cleared.
    void NextTick() {
        pressed_.reset();
        released_.reset();
    }

    std::uint8_t Bits(std::size_t i) const {
        return static_cast<std::uint8_t>((down_[i] ? DOWN : 0) | (pressed_[i] ? PRESSED : 0) |
                                         (released_[i] ? RELEASED : 0));
    }
    void SetBits(std::size_t i, std::uint8_t bits) {
        down_[i] = (bits & DOWN) != 0;
        pressed_[i] = (bits & PRESSED) != 0;
        released_[i] = (bits & RELEASED) != 0;
    }
    // Whether `bits` can follow a tick in which the button was `wasDown`: a change of the held
    // state needs the matching edge, and an edge without a change needs the opposite one too.
    static bool IsReachable(bool wasDown, std::uint8_t bits) {
        if ((bits & ~ALL_BITS) != 0) {
            return false;
        }
        const bool down = (bits & DOWN) != 0;
        const bool pressed = (bits & PRESSED) != 0;
        const bool released = (bits & RELEASED) != 0;
        if (pressed && released) {
            return true;  // any number of transitions within the tick
        }
        if (down != wasDown) {
            return down ? pressed : released;
        }
        return !pressed && !released;
    }

    bool operator==(const ButtonStates&) const = default;

private:
    static bool Test(const std::bitset<COUNT>& bits, Id id) {
        const auto i = static_cast<std::size_t>(id);
        return i < COUNT && bits[i];
    }

    std::bitset<COUNT> down_;
    std::bitset<COUNT> pressed_;
    std::bitset<COUNT> released_;
};

}  // namespace Kel::Engine
