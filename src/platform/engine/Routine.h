#pragma once
// Timed routines as C++20 coroutines. A routine is a member function returning Routine
// that waits with co_await:
//   co_await WaitSeconds{0.5f};   // scaled frame time: a time scale of 0 holds it
//   co_await WaitRealtime{1.0f};  // real time, whatever the time scale
//   co_await NextFrame{};
//   co_await signal;              // until someone calls signal.Set()
// Routines are resumed by the runtime between Update and LateUpdate, on the main thread. A
// routine started during a frame (from Start or Update) counts its first wait from the next
// frame, as none of the current frame's time passes after it starts.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace mi {

// A completion flag shared between whoever finishes a job and the routines awaiting it.
class Signal {
public:
    Signal() : state_(std::make_shared<bool>(false)) {}
    void Set() { *state_ = true; }
    bool IsSet() const { return *state_; }

private:
    friend class RoutineScheduler;
    friend struct RoutinePromise;
    std::shared_ptr<bool> state_;
};

struct WaitSeconds { float seconds; };
struct WaitRealtime { float seconds; };
struct NextFrame {};

enum class WaitKind : uint8_t { None, NextFrame, Seconds, Realtime, Signal };

struct RoutinePromise;

class Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct RoutinePromise {
    WaitKind wait = WaitKind::None;
    double remaining = 0;  // seconds of scaled time, or the realtime deadline
    std::shared_ptr<bool> signal;

    struct Suspend {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    Suspend await_transform(WaitSeconds w) {
        wait = WaitKind::Seconds;
        remaining = w.seconds;
        return {};
    }
    Suspend await_transform(WaitRealtime w);
    Suspend await_transform(NextFrame) {
        wait = WaitKind::NextFrame;
        return {};
    }
    Suspend await_transform(const Signal& s) {
        wait = WaitKind::Signal;
        signal = s.state_;
        return {};
    }
};

// Identifies a started routine so its owner can stop it.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace mi
