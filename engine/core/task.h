// Task: the coroutine type game scripts use to wait. A cutscene is straight-line
// code with one co_await per wait:
//
//     Task run() {
//         co_await wait_seconds(0.5);
//         co_await tween->finished;
//         co_await next_idle_frame();
//     }
//
// Lifetime rules a caller must know:
// - Tasks are lazy: nothing runs until a TaskList starts it or another task awaits it.
// - A root task lives in a TaskList, normally the one of the node it belongs to
//   (Node::tasks). Freeing the node destroys the list, which destroys the coroutine
//   frame while it is suspended: it never resumes into a freed node. Awaiters that
//   registered somewhere (signals, timers) unregister in their destructors.
// - Cancelling from inside the task itself is deferred until it next suspends.
// - An exception escaping a root task is logged and ends that task only.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

// Shared by every frame of one root task (the root and the tasks it awaits).
struct TaskState {
    std::coroutine_handle<> root;
    int running = 0;  // resume depth; >0 while one of its frames executes
    bool cancel_requested = false;
    bool done = false;
    std::string name;

    void destroy_root() {
        if (root) {
            auto h = root;
            root = nullptr;
            h.destroy();
        }
        done = true;
    }
};

// Resume a task frame, destroying the root afterwards if it was cancelled while running.
void resume(const std::shared_ptr<TaskState>& state, std::coroutine_handle<> h);

struct PromiseBase {
    std::shared_ptr<TaskState> state;
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;

    std::suspend_always initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            auto& p = h.promise();
            if (p.continuation) return p.continuation;
            on_root_finished(p);
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    static void on_root_finished(PromiseBase& p) noexcept;
};

}  // namespace detail

// Every engine awaitable derives from this to learn which task it suspends.
class AwaiterBase {
protected:
    template <class P>
    void bind(std::coroutine_handle<P> h) {
        state_ = h.promise().state;
        handle_ = h;
    }
    void resume_now() {
        auto h = std::exchange(handle_, nullptr);
        if (h) detail::resume(state_, h);
    }
    bool bound() const { return static_cast<bool>(handle_); }

    std::shared_ptr<detail::TaskState> state_;
    std::coroutine_handle<> handle_;
};

template <class T = void>
class Task;

namespace detail {
template <class T>
struct TaskPromise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};
template <>
struct TaskPromise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
};
}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, nullptr);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return handle_ && handle_.done(); }

    // Awaiting a task runs it as part of the awaiting task (same owner, same cancel).
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> awaiting) noexcept {
        handle_.promise().state = awaiting.promise().state;
        handle_.promise().continuation = awaiting;
        return handle_;
    }
    T await_resume() {
        auto& p = handle_.promise();
        if (p.exception) std::rethrow_exception(p.exception);
        if constexpr (!std::is_void_v<T>) return std::move(*p.value);
    }

    // For TaskList: hands the frame over.
    Handle release() { return std::exchange(handle_, nullptr); }

private:
    void reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = nullptr;
        }
    }
    Handle handle_;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
}  // namespace detail

// Handle to a started root task; cheap to copy, safe after the task ended.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<detail::TaskState> s) : state_(std::move(s)) {}
    bool running() const {
        auto s = state_.lock();
        return s && !s->done;
    }
    void cancel();

private:
    std::weak_ptr<detail::TaskState> state_;
};

// Owns root tasks. Destroying the list destroys every frame it holds.
class TaskList {
public:
    TaskList() = default;
    TaskList(const TaskList&) = delete;
    TaskList& operator=(const TaskList&) = delete;
    ~TaskList() { cancel_all(); }

    // Starts the task now; it runs until its first suspension before start returns.
    TaskHandle start(Task<void> task, std::string name = {});
    void cancel_all();
    // Number of tasks still running.
    std::size_t running_count();

private:
    void reap();
    std::vector<std::shared_ptr<detail::TaskState>> tasks_;
};

// Runs several tasks side by side inside the awaiting task; resumes when all ended.
class AllOf : public AwaiterBase {
public:
    explicit AllOf(std::vector<Task<void>> tasks);
    AllOf(AllOf&&) = default;
    ~AllOf();
    bool await_ready() const noexcept { return tasks_.empty(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        bind(h);
        return start_children();
    }
    void await_resume();

    struct Joiner;  // internal

private:
    bool start_children();
    std::vector<Task<void>> tasks_;
    std::vector<std::coroutine_handle<>> joiners_;
    std::size_t remaining_ = 0;
    std::exception_ptr error_;
};

template <class... Tasks>
AllOf all_of(Tasks&&... tasks) {
    std::vector<Task<void>> v;
    (v.push_back(std::forward<Tasks>(tasks)), ...);
    return AllOf(std::move(v));
}

}  // namespace engine
