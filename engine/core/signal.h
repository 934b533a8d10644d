// Signal<Args...>: typed event with connect / disconnect, one-shot connections and
// co_await support.
//
// What a caller must know:
// - emit() calls the receivers connected when it started, in connection order.
//   Receivers connected during an emit are first called on the next emit; receivers
//   disconnected during an emit are not called any more, even in this one.
// - A receiver bound to an owner (a Node's life token) is skipped and dropped once
//   the owner is gone, so freeing a node never leaves a dangling callback.
// - The signal object may be destroyed by one of its own receivers; the emit in
//   progress finishes safely over its snapshot.
// - `co_await signal` suspends the awaiting task until the next emit and yields the
//   arguments (nothing, the single argument, or a tuple).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/task.h"

namespace engine {

// Expires when its owner dies. Nodes hand one out through Node::life().
using LifeToken = std::weak_ptr<const void>;

namespace detail {
struct SlotBase {
    uint64_t id = 0;
    bool connected = true;
    bool one_shot = false;
    bool has_owner = false;
    LifeToken owner;
};
struct SignalCore {
    std::shared_ptr<SignalCore> self;  // the signal's own hold, given up as it goes
    uint64_t next_id = 1;
    std::vector<std::shared_ptr<SlotBase>> slots;
    int emitting = 0;
    bool dirty = false;
    void compact() {
        if (emitting == 0 && dirty) {
            std::erase_if(slots, [](const auto& s) { return !s->connected; });
            dirty = false;
        }
    }
};
}  // namespace detail

// Refers to one connection; disconnect() is safe after the signal is gone.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SignalCore> core, std::weak_ptr<detail::SlotBase> slot)
        : core_(std::move(core)), slot_(std::move(slot)) {}
    void disconnect() {
        auto s = slot_.lock();
        auto c = core_.lock();
        if (s && s->connected) {
            s->connected = false;
            if (c) {
                c->dirty = true;
                c->compact();
            }
        }
        slot_.reset();
    }
    bool connected() const {
        auto s = slot_.lock();
        return s && s->connected && !core_.expired();
    }

private:
    std::weak_ptr<detail::SignalCore> core_;
    std::weak_ptr<detail::SlotBase> slot_;
};

// Disconnects when it goes out of scope.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : c_(std::move(c)) {}
    ScopedConnection(ScopedConnection&& o) noexcept : c_(std::exchange(o.c_, {})) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            c_.disconnect();
            c_ = std::exchange(o.c_, {});
        }
        return *this;
    }
    ~ScopedConnection() { c_.disconnect(); }
    void disconnect() { c_.disconnect(); }
    bool connected() const { return c_.connected(); }

private:
    Connection c_;
};

enum class ConnectFlags : unsigned { None = 0, OneShot = 1 };

template <class... Args>
class Signal {
public:
    using Fn = std::function<void(const Args&...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() {
        if (core_) core_->self.reset();  // an emit in progress keeps its own hold
    }

    Connection connect(Fn fn, ConnectFlags flags = ConnectFlags::None) {
        return add(std::move(fn), flags, nullptr);
    }
    // Bound to an owner: dropped once the owner's token expires.
    Connection connect(const LifeToken& owner, Fn fn, ConnectFlags flags = ConnectFlags::None) {
        return add(std::move(fn), flags, &owner);
    }
    void disconnect(Connection& c) { c.disconnect(); }
    void disconnect_all() {
        if (!core_) return;
        for (auto& s : core_->slots) s->connected = false;
        core_->dirty = true;
        core_->compact();
    }
    std::size_t connection_count() const {
        std::size_t n = 0;
        if (!core_) return n;
        for (auto& s : core_->slots)
            if (s->connected && !(s->has_owner && s->owner.expired())) ++n;
        return n;
    }

    void emit(const Args&... args) {
        if (!core_) return;                                      // never connected
        std::shared_ptr<detail::SignalCore> core = core_->self;  // survives our destruction
        auto snapshot = core->slots;
        ++core->emitting;
        for (auto& base : snapshot) {
            if (!base->connected) continue;
            if (base->has_owner && base->owner.expired()) {
                base->connected = false;
                core->dirty = true;
                continue;
            }
            if (base->one_shot) {
                base->connected = false;
                core->dirty = true;
            }
            auto keep_owner = base->has_owner ? base->owner.lock() : nullptr;
            static_cast<Slot&>(*base).fn(args...);
        }
        --core->emitting;
        core->compact();
    }

    using Result = std::conditional_t<
        sizeof...(Args) == 0, void,
        std::conditional_t<sizeof...(Args) == 1, std::tuple_element_t<0, std::tuple<Args..., int>>,
                           std::tuple<Args...>>>;

    class Awaiter : public AwaiterBase {
    public:
        explicit Awaiter(Signal& s) : signal_(&s) {}
        Awaiter(Awaiter&&) = default;
        bool await_ready() const noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) {
            bind(h);
            conn_ = signal_->connect(
                [this](const Args&... a) {
                    if constexpr (sizeof...(Args) > 0) result_.emplace(a...);
                    conn_.disconnect();
                    resume_now();
                },
                ConnectFlags::OneShot);
        }
        Result await_resume() {
            if constexpr (sizeof...(Args) == 1)
                return std::get<0>(std::move(*result_));
            else if constexpr (sizeof...(Args) > 1)
                return std::move(*result_);
        }

    private:
        Signal* signal_;
        ScopedConnection conn_;  // unregisters if the waiting frame is destroyed
        std::optional<std::tuple<Args...>> result_;
    };
    Awaiter operator co_await() { return Awaiter(*this); }

private:
    struct Slot : detail::SlotBase {
        Fn fn;
    };
    Connection add(Fn fn, ConnectFlags flags, const LifeToken* owner) {
        if (!core_) {
            auto made = std::make_shared<detail::SignalCore>();
            made->self = made;
            core_ = made.get();
        }
        auto slot = std::make_shared<Slot>();
        slot->id = core_->next_id++;
        slot->fn = std::move(fn);
        slot->one_shot = (static_cast<unsigned>(flags) & 1u) != 0;
        if (owner) {
            slot->has_owner = true;
            slot->owner = *owner;
        }
        core_->slots.push_back(slot);
        return Connection(core_->self, slot);
    }
    // Made on the first connect: most signals of a large level (every node has
    // several) are never connected, and each core is an allocation of its own.
    // Held by the core's own `self`, so that a signal is one word.
    detail::SignalCore* core_ = nullptr;
};

}  // namespace engine
