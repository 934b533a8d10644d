/*
 * Runs coroutine tasks and decides when their frames may be destroyed. TaskList starts a root task
 * and keeps its TaskState, and awaiters wake it through resume(), which counts the depth in
 * running. While that count is above zero a cancel is only recorded, and the outermost resume()
 * carries it out. AllOf runs its children in joiner frames that share the awaiting task's state,
 * so they are cancelled with it.
 */
#include "engine/core/task.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace detail {

void resume(const std::shared_ptr<TaskState>& state, std::coroutine_handle<> h) {
    if (!state) {
        h.resume();
        return;
    }
    std::shared_ptr<TaskState> keep = state;  // the list may drop it while we run
    // Once the task is done or its root destroyed, h may point to a freed frame.
    if (keep->done || !keep->root) return;
    ++keep->running;
    h.resume();
    --keep->running;
    if (keep->running == 0 && keep->cancel_requested) keep->destroy_root();
}

void PromiseBase::on_root_finished(PromiseBase& p) noexcept {
    if (!p.state) return;
    p.state->done = true;
    if (p.exception) {
        try {
            std::rethrow_exception(p.exception);
        } catch (const std::exception& e) {
            log_error("task " + p.state->name + " failed: " + e.what());
        } catch (...) {
            log_error("task " + p.state->name + " failed with an unknown exception");
        }
    }
}

}  // namespace detail

void TaskHandle::cancel() {
    auto s = state_.lock();
    if (!s || s->done) return;
    if (s->running > 0)
        s->cancel_requested = true;
    else
        s->destroy_root();
}

TaskHandle TaskList::start(Task<void> task, std::string name) {
    reap();
    if (!task.valid()) return {};
    auto state = std::make_shared<detail::TaskState>();
    state->name = std::move(name);
    auto h = task.release();
    h.promise().state = state;
    state->root = h;
    // Listed before its first run, so a cancel_all() made by the task itself reaches it.
    tasks_.push_back(state);
    detail::resume(state, h);
    return TaskHandle(state);
}

void TaskList::cancel_all() {
    // Taken out first, so a frame destructor that touches this list cannot disturb the loop.
    auto tasks = std::move(tasks_);
    tasks_.clear();
    for (auto& s : tasks) {
        if (s->running > 0)
            s->cancel_requested = true;
        else
            s->destroy_root();
    }
}

std::size_t TaskList::running_count() {
    reap();
    return tasks_.size();
}

void TaskList::reap() {
    for (auto& s : tasks_)
        if (s->done && s->running == 0) s->destroy_root();
    std::erase_if(tasks_, [](const auto& s) { return !s->root; });
}

// A joiner awaits one child, then parks; the last one to finish hands control
// back to the task that awaits the AllOf.
struct AllOf::Joiner {
    AllOf* all;
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<>) noexcept {
        if (--all->remaining_ == 0 && all->bound()) {
            auto h = std::exchange(all->handle_, nullptr);
            return h;
        }
        return std::noop_coroutine();
    }
    void await_resume() noexcept {}
};

namespace {
Task<void> join_one(Task<void> child, AllOf* all, std::exception_ptr* error) {
    try {
        co_await child;
    } catch (...) {
        // The first failure is kept, and the other children still run to their end.
        if (!*error) *error = std::current_exception();
    }
    // Parks here for good: reaching final_suspend without a continuation would mark the shared
    // state done.
    co_await AllOf::Joiner{all};
}
}  // namespace

AllOf::AllOf(std::vector<Task<void>> tasks) : tasks_(std::move(tasks)) {}

AllOf::~AllOf() {
    // A joiner frame holds its child, so this also destroys children still waiting.
    for (auto h : joiners_) h.destroy();
}

bool AllOf::start_children() {
    // Children that finish at once must not resume us from inside await_suspend,
    // so the handle is hidden until every child has started.
    auto parent = std::exchange(handle_, nullptr);
    // The extra count stands for this loop: two children give 3, both finishing at once leave 1,
    // and the decrement below reaches 0.
    remaining_ = tasks_.size() + 1;
    for (auto& t : tasks_) {
        auto joiner = join_one(std::move(t), this, &error_);
        auto h = joiner.release();
        h.promise().state = state_;
        joiners_.push_back(h);
        h.resume();
    }
    tasks_.clear();
    if (--remaining_ == 0) return false;  // all finished at once: do not suspend
    handle_ = parent;
    return true;
}

void AllOf::await_resume() {
    if (error_) std::rethrow_exception(error_);
}

}  // namespace engine
