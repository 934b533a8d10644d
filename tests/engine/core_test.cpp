// Scene tree, signals, groups and tasks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"

using namespace engine;

namespace {

// Records its lifecycle callbacks into a shared log.
class Probe : public Node2D {
public:
    // The log pointer is borrowed and shared by the probes of a scene, so the order of its entries
    // is the order of the callbacks across nodes, not within one node.
    Probe(std::string name, std::vector<std::string>* log) : Node2D(std::move(name)), log_(log) {}
    void enter_tree() override { log_->push_back("enter " + name()); }
    void ready() override { log_->push_back("ready " + name()); }
    void exit_tree() override { log_->push_back("exit " + name()); }

private:
    std::vector<std::string>* log_;
};

// Builds level > objects > door, plate and hands the root over as its only owner. The nodes are
// joined while they are outside a tree, so nothing is logged until set_current_scene takes the
// scene in.
std::unique_ptr<Node> make_probe_scene(std::vector<std::string>* log) {
    auto level = std::make_unique<Probe>("level", log);
    auto objects = std::make_unique<Probe>("objects", log);
    objects->add_child(std::make_unique<Probe>("door", log));
    objects->add_child(std::make_unique<Probe>("plate", log));
    level->add_child(std::move(objects));
    return level;
}

}  // namespace

TEST(SceneTree, ReadyRunsChildrenFirstAndEnterTopDown) {
    SceneTree tree;
    std::vector<std::string> log;
    tree.set_current_scene(make_probe_scene(&log));
    // A parent enters before its children but is ready after them, and the first ready comes once
    // the whole scene has entered. So objects enters second and is ready seventh, after door and
    // plate.
    std::vector<std::string> expected = {"enter level",   "enter objects", "enter door",
                                         "enter plate",   "ready door",    "ready plate",
                                         "ready objects", "ready level"};
    EXPECT_EQ(log, expected);
}

namespace {
// Leaves its parent as soon as it is ready (a used-up object handed elsewhere).
class GoneWhenReady : public Probe {
public:
    // `keep` points at a unique_ptr of the test, which becomes the owner once the node has left
    // its parent.
    GoneWhenReady(std::string name, std::vector<std::string>* log, std::unique_ptr<Node>* keep)
        : Probe(std::move(name), log), keep_(keep) {}
    // The entry is logged first, while the node still has its place. remove_child gives back the
    // owning pointer, and storing it in *keep_ keeps this object alive while its own method is
    // still running; dropping the result would destroy it in the middle of the call.
    void ready() override {
        Probe::ready();
        *keep_ = parent()->remove_child(this);
    }

private:
    std::unique_ptr<Node>* keep_;
};
}  // namespace

TEST(SceneTree, ASiblingThatLeavesInItsReadyCostsTheOthersNothing) {
    SceneTree tree;
    std::vector<std::string> log;
    std::unique_ptr<Node> kept;
    auto level = std::make_unique<Probe>("level", &log);
    // The leaving node is the first child on purpose: when it goes, door and plate each move down
    // one index. A ready walk that counted on by plain index would step over door.
    level->add_child(std::make_unique<GoneWhenReady>("used", &log, &kept));
    level->add_child(std::make_unique<Probe>("door", &log));
    level->add_child(std::make_unique<Probe>("plate", &log));
    Node* l = tree.set_current_scene(std::move(level));
    // The log also holds the enter entries, so only the ready ones are picked out; rfind with
    // position 0 matches a prefix.
    std::vector<std::string> readies;
    for (const auto& e : log)
        if (e.rfind("ready ", 0) == 0) readies.push_back(e);
    EXPECT_EQ(readies,
              (std::vector<std::string>{"ready used", "ready door", "ready plate", "ready level"}));
    EXPECT_EQ(l->child_count(), 2u);
    EXPECT_TRUE(l->get_node("door")->is_ready());
    // An ASSERT, because the next line goes through the pointer.
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->is_inside_tree());
}

TEST(SceneTree, PathsResolveRelativeParentAndAbsolute) {
    SceneTree tree;
    std::vector<std::string> log;
    Node* level = tree.set_current_scene(make_probe_scene(&log));
    Node* door = level->get_node("objects/door");
    ASSERT_NE(door, nullptr);
    // ".." climbs from door to objects, and "plate" is then looked up there, so the result is the
    // same node that the path from level gives.
    EXPECT_EQ(door->get_node("../plate"), level->get_node("objects/plate"));
    // A leading slash starts at the tree's root instead of at door. The root's own name is part of
    // the path, and the current scene sits directly below it.
    EXPECT_EQ(door->get_node("/root/level/objects"), level->get_node("objects"));
    // A path that leads nowhere gives null, so callers have to check before they use the result.
    EXPECT_EQ(level->get_node("objects/missing"), nullptr);
    EXPECT_EQ(door->path(), "/root/level/objects/door");
}

TEST(SceneTree, QueueFreeWaitsForTheEndOfTheFrame) {
    SceneTree tree;
    std::vector<std::string> log;
    Node* level = tree.set_current_scene(make_probe_scene(&log));
    Node* door = level->get_node("objects/door");
    // The reference can be asked whether the node still lives without touching the node itself.
    // The raw `door` pointer dangles after the frame below, so the later checks go through `ref`
    // or through the path.
    NodeRef<Node> ref(door);
    door->queue_free();
    EXPECT_TRUE(ref);  // still alive until the frame ends
    tree.advance_frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(level->get_node("objects/door"), nullptr);
}

// The sanitizer build reads freed memory here if the queue kept only the pointer.
TEST(SceneTree, ANodeFreedAfterItWasQueuedIsSkippedAtTheFrameEnd) {
    struct Case {
        const char* name;
        // Each case queues a node with queue_free and then has it destroyed by another route
        // before a frame ends, which leaves a queue entry for a node that is gone.
        std::function<void(SceneTree&, std::vector<std::string>&)> queue_then_free;
    };
    const Case cases[] = {
        {"loose node freed by its owner",
         [](SceneTree&, std::vector<std::string>&) {
             // This node never enters the tree passed in; it is queued and then destroyed by its
             // unique_ptr alone.
             auto loose = std::make_unique<Node2D>("loose");
             loose->queue_free();
             loose.reset();
         }},
        {"queued child whose scene is replaced",
         [](SceneTree& tree, std::vector<std::string>& log) {
             // The door is queued inside the scene, and replacing that scene destroys the door
             // with it before the queue is worked off.
             Node* level = tree.set_current_scene(make_probe_scene(&log));
             level->get_node("objects/door")->queue_free();
             tree.set_current_scene(std::make_unique<Node2D>("next"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneTree tree;
        std::vector<std::string> log;
        // Gives every case a current scene, so the loose node's case, which sets none itself, also
        // has one to add `later` to below.
        tree.set_current_scene(std::make_unique<Node2D>("start"));
        c.queue_then_free(tree, log);
        tree.advance_frames(2);
        ASSERT_NE(tree.current_scene(), nullptr);
        // The tree goes on running and freeing after the skipped entry.
        NodeRef<Node> later(tree.current_scene()->add_child(std::make_unique<Node2D>("later")));
        later->queue_free();
        tree.advance_frames(1);
        EXPECT_FALSE(later);
    }
}

TEST(SceneTree, ChangeSceneFreesTheOldSceneAtTheFrameBoundary) {
    SceneTree tree;
    std::vector<std::string> log;
    // A registered scene is a function that builds it, run when the scene is changed to. The log
    // is captured by reference and fills only from then on.
    tree.registry().register_scene("scenes/a", [&] { return make_probe_scene(&log); });
    tree.registry().register_scene("scenes/b", [] { return std::make_unique<Node2D>("b"); });
    tree.change_scene("scenes/a");
    tree.advance_frames(1);
    NodeRef<Node> old(tree.current_scene());
    ASSERT_TRUE(old);
    EXPECT_EQ(tree.current_scene_path(), "scenes/a");
    // The return value only says that the path is registered; the switch itself waits for the end
    // of the frame. An unregistered path gives false, as the last line checks.
    EXPECT_TRUE(tree.change_scene("scenes/b"));
    EXPECT_TRUE(old);  // still running this frame
    tree.advance_frames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(tree.current_scene()->name(), "b");
    EXPECT_FALSE(tree.change_scene("scenes/none"));
}

namespace {

// A kind whose every object answers a method by name without listing it.
class Answers : public Node {
public:
    using Node::Node;
    // Grows by the number of arguments plus one, so a call with no arguments still shows: one
    // argument adds 2, none would add 1.
    int calls = 0;

protected:
    // One function serves both question and call. With null `args` it only says whether the name
    // is known, which is what has_method needs; with an array it also runs the method. Names it
    // doesn't know go on to the base class, so inherited answers are kept.
    bool class_method(std::string_view name, const Array* args) override {
        if (name != "ping") return Node::class_method(name, args);
        if (args) calls += static_cast<int>(args->size()) + 1;
        return true;
    }
};

}  // namespace

TEST(Nodes, ClassMethodsAnswerByNameAndAMethodAddedByNameTakesTheirPlace) {
    Answers n("n");
    EXPECT_TRUE(n.has_method("ping"));
    EXPECT_FALSE(n.has_method("pong"));
    EXPECT_EQ(n.calls, 0);  // asking runs nothing
    EXPECT_TRUE(n.call("ping", {Value(1)}));
    EXPECT_EQ(n.calls, 2);
    EXPECT_FALSE(n.call("pong"));
    int added = 0;
    // A method added by name is asked before the class's own. The call below therefore raises
    // `added` to 1 and leaves n.calls at 2 from the earlier call.
    n.add_method("ping", [&](const Array&) { ++added; });
    EXPECT_TRUE(n.call("ping"));
    EXPECT_EQ(added, 1);
    EXPECT_EQ(n.calls, 2);
}

TEST(Signals, EmitIsSafeWhileReceiversConnectDisconnectAndDie) {
    Signal<int> sig;
    std::vector<std::string> calls;
    // Declared before the first receiver because that lambda captures it by reference, though it
    // is filled in only when the second receiver connects.
    Connection second;
    auto owner = std::make_unique<Node>("owner");
    // Receivers run in the order they were connected, so this one acts before the other three have
    // had their turn in the same emit.
    sig.connect([&](int v) {
        calls.push_back("first " + std::to_string(v));
        second.disconnect();  // removed mid-emit: not called
        sig.connect([&](int w) { calls.push_back("late " + std::to_string(w)); });  // next emit
        owner.reset();  // owner dies mid-emit
    });
    second = sig.connect([&](int) { calls.push_back("second"); });
    // Tied to the owner's life: once the owner is destroyed, this receiver is no longer called,
    // even by an emit already under way.
    sig.connect(owner->life(), [&](int) { calls.push_back("owned"); });
    sig.connect([&](int) { calls.push_back("once"); }, ConnectFlags::OneShot);
    sig.emit(1);
    // In the first emit "second" has been disconnected, "owned" has lost its owner and "late"
    // joined too late, so only the one-shot receiver still follows "first 1".
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "once"}));
    calls.clear();
    sig.emit(2);
    // The one-shot is gone, and the "late" from the first emit now runs. The "late" connected
    // during this emit waits for the next. The first receiver also disconnects and resets a second
    // time, which must do nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late 2"}));
}

TEST(Signals, AReceiverMayDestroyTheSignal) {
    auto sig = std::make_unique<Signal<>>();
    int after = 0;
    // Destroys the Signal while its own emit is running. The emit must not touch the object
    // afterwards, yet must still reach the receiver connected next, so `after` ends at 1.
    sig->connect([&] { sig.reset(); });
    sig->connect([&] { ++after; });
    sig->emit();
    EXPECT_EQ(after, 1);
}

namespace {
// Writes its name when it processes; `on_enter` switches it on as it enters.
class Ticker : public Node {
public:
    // With `on_enter` the node starts with processing off and turns it on in enter_tree. Otherwise
    // it is on from the start.
    Ticker(std::string name, std::vector<std::string>* log, bool on_enter = false)
        : Node(std::move(name)), log_(log), on_enter_(on_enter) {
        set_process(!on_enter);
    }
    // Switching on at this moment is the delicate case: both entering the tree and set_process
    // could put the node on the walk's list, and it must stand there once.
    void enter_tree() override {
        if (on_enter_) set_process(true);
    }
    void process(double) override { log_->push_back(name()); }

private:
    std::vector<std::string>* log_;
    bool on_enter_;
};
}  // namespace

// The walk's list is kept as nodes come, go and switch, never rebuilt from the
// whole tree each time; it must still match the tree at every frame.
TEST(SceneTree, TheProcessWalkKeepsTreeOrderAsNodesComeGoAndSwitch) {
    using Names = std::vector<std::string>;
    SceneTree tree;
    Names log;
    auto scene = std::make_unique<Node>("scene");
    // The raw pointers stay usable after the scene is handed to the tree, since ownership moves
    // but the nodes do not.
    Node* a = scene->add_new_child<Ticker>("a", &log);
    Node* b = scene->add_new_child<Ticker>("b", &log);
    b->add_new_child<Ticker>("b1", &log);
    scene->add_new_child<Ticker>("c", &log);
    Node* s = tree.set_current_scene(std::move(scene));
    // Owns b, with its children, between the case that removes it and the case that puts it back.
    std::unique_ptr<Node> kept;
    struct Case {
        const char* what;
        std::function<void()> change;
        Names walked;
    };
    // The cases share one tree and build on each other: each change starts from what the case
    // before left, so they can't be reordered or run alone.
    const Case cases[] = {
        {"as built", [] {}, {"a", "b", "b1", "c"}},
        {"switched off", [&] { b->set_process(false); }, {"a", "b1", "c"}},
        {"switched on again, in its place", [&] { b->set_process(true); }, {"a", "b", "b1", "c"}},
        {"added below a node",
         [&] { b->add_new_child<Ticker>("b2", &log); },
         {"a", "b", "b1", "b2", "c"}},
        {"switched on while entering, walked once",
         [&] { a->add_new_child<Ticker>("a1", &log, true); },
         {"a", "a1", "b", "b1", "b2", "c"}},
        {"removed with its children", [&] { kept = s->remove_child(b); }, {"a", "a1", "c"}},
        {"put back and moved first",
         [&] {
             // add_child puts b last, giving a, a1, c, b; move_child to index 0 then brings b and
             // its whole branch to the front.
             s->add_child(std::move(kept));
             s->move_child(b, 0);
         },
         {"b", "b1", "b2", "a", "a1", "c"}},
        {"freed at a frame's end",
         [&] {
             // Frees a together with its child a1. The pointer `a` dangles from here on, so a case
             // added after this one must not use it.
             a->queue_free();
             tree.advance_frames(1);
         },
         {"b", "b1", "b2", "c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // Cleared after the change, because a change may run a frame of its own and log names that
        // don't belong to the walk being checked.
        log.clear();
        tree.advance_frames(1);
        EXPECT_EQ(log, c.walked);
        Names listed;
        // The list is also read directly, so a node listed twice or left over is seen even if the
        // walk itself would pass over it.
        for (Node* n : tree.walk_list(SceneTree::Walk::Process)) listed.push_back(n->name());
        EXPECT_EQ(listed, c.walked);
    }
}

TEST(Groups, TreeOrderAndFreeingDuringTheWalk) {
    SceneTree tree;
    auto scene = std::make_unique<Node>("scene");
    std::vector<Node*> nodes;
    for (int i = 0; i < 4; ++i) {
        auto n = std::make_unique<Node>("n" + std::to_string(i));
        nodes.push_back(n.get());
        scene->add_child(std::move(n));
    }
    // Join in reverse order: the walk must still follow the tree.
    for (int i = 3; i >= 0; --i) nodes[i]->add_to_group("monster");
    tree.set_current_scene(std::move(scene));
    std::vector<std::string> seen;
    // The walk would go n0, n1, n2, n3. During n0's turn n2 is destroyed and n1 leaves the group,
    // so both must be passed over, and the walk must not touch the freed n2 on its way to n3.
    tree.call_group("monster", [&](Node& n) {
        seen.push_back(n.name());
        if (n.name() == "n0") {
            // remove_child hands over ownership, and `gone` destroys n2 at the end of this block,
            // while the group walk is still running.
            auto gone = n.parent()->remove_child(nodes[2]);  // destroyed right now
            nodes[1]->remove_from_group("monster");
        }
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"n0", "n3"}));
    EXPECT_EQ(tree.get_nodes_in_group("monster").size(), 2u);
}

TEST(Groups, MovingAParentReordersTheMembersBelowIt) {
    SceneTree tree;
    auto scene = std::make_unique<Node>("scene");
    Node* ground = scene->add_new_child<Node>("ground");
    Node* objects = scene->add_new_child<Node>("objects");
    ground->add_new_child<Node>("tile")->add_to_group("shown");
    objects->add_new_child<Node>("door")->add_to_group("shown");
    tree.set_current_scene(std::move(scene));
    // Asks the tree afresh on each call, so the two checks compare the order before and after the
    // move.
    auto names = [&] {
        std::vector<std::string> out;
        for (Node* n : tree.get_nodes_in_group("shown")) out.push_back(n->name());
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"tile", "door"}));
    // Only the layers move, not the members themselves.
    tree.current_scene()->move_child(ground, 1);
    // Neither tile nor door changed its parent or its index; only their parents swapped places. An
    // order kept from the first query would still give tile first.
    EXPECT_EQ(names(), (std::vector<std::string>{"door", "tile"}));
    std::vector<std::string> walked;
    tree.call_group("shown", [&](Node& n) { walked.push_back(n.name()); });
    EXPECT_EQ(walked, (std::vector<std::string>{"door", "tile"}));
}

namespace {
// Never returns by itself, so it ends only when its handle is cancelled or its node dies. The
// first count comes with the frame after it was started.
Task<void> count_frames(int* counter) {
    for (;;) {
        co_await next_idle_frame();
        ++*counter;
    }
}
// The arguments are copied into the coroutine, so they are still there when it resumes after half
// a second.
Task<int> add_later(int a, int b) {
    co_await wait_seconds(0.5);
    co_return a + b;
}
// Waits on a task inside a task: the outer one resumes when the inner returns, and writes 2 + 3 =
// 5.
Task<void> waits_for_sum(int* out) {
    *out = co_await add_later(2, 3);
}
}  // namespace

TEST(Tasks, AWaitingTaskDiesWithItsNode) {
    SceneTree tree;
    auto* holder = tree.root()->add_new_child<Node>("holder");
    int frames = 0;
    holder->tasks.start(count_frames(&frames));
    tree.advance_frames(3);
    EXPECT_EQ(frames, 3);
    holder->queue_free();
    tree.advance_frames(3);
    // Whether the counter still runs in the frame that frees its node is left open, so 3 and 4
    // both pass. After that the count must stand still, which the next three frames check.
    EXPECT_LE(frames, 4);  // at most the frame it was freed in
    int before = frames;
    tree.advance_frames(3);
    EXPECT_EQ(frames, before);
}

TEST(Tasks, AWaitOnAnotherNodesSignalEndsWithTheWaitingNode) {
    SceneTree tree;
    auto* actor = tree.root()->add_new_child<Node>("actor");
    auto* story = tree.root()->add_new_child<Node>("story");
    Signal<int> finished;
    int resumed = 0;
    // Takes its pointers as parameters rather than captures: parameters are copied into the
    // coroutine, while captures live in the lambda object and would be lost if that went first.
    auto step = [](Signal<int>* sig, int* out) -> Task<void> { *out = co_await *sig; };
    story->tasks.start(step(&finished, &resumed));
    // Starting a task runs it at once up to its first wait, so the connection exists before any
    // frame has passed.
    EXPECT_EQ(finished.connection_count(), 1u);
    story->queue_free();
    tree.advance_frames(1);
    EXPECT_EQ(finished.connection_count(), 0u);
    finished.emit(7);  // the actor finishes after the story is gone
    EXPECT_EQ(resumed, 0);

    // Freed by an earlier receiver of the very emit it waits for.
    auto* second = actor->add_new_child<Node>("second");
    Signal<int> done;
    // Connected before the task waits, so it runs first in the emit. `gone` destroys the second
    // node, and its task with it, when this lambda returns; the emit then must not resume that
    // task.
    done.connect([&](int) { auto gone = actor->remove_child(second); });
    second->tasks.start(step(&done, &resumed));
    done.emit(9);
    EXPECT_EQ(resumed, 0);
}

TEST(Tasks, NestedTasksReturnValuesAndCancelStopsThem) {
    SceneTree tree;
    auto* holder = tree.root()->add_new_child<Node>("holder");
    int sum = 0;
    holder->tasks.start(waits_for_sum(&sum));
    // The inner wait is 0.5 s: at 0.4 s nothing has been written, and at 0.6 s in all the sum is
    // there.
    tree.advance_seconds(0.4);
    EXPECT_EQ(sum, 0);
    tree.advance_seconds(0.2);
    EXPECT_EQ(sum, 5);

    int frames = 0;
    TaskHandle h = holder->tasks.start(count_frames(&frames));
    tree.advance_frames(2);
    h.cancel();
    tree.advance_frames(2);
    EXPECT_EQ(frames, 2);
    EXPECT_FALSE(h.running());
}

TEST(Tasks, TimersHonourTheTimeScale) {
    SceneTree tree;
    auto* holder = tree.root()->add_new_child<Node>("holder");
    bool done = false;
    auto wait = [](bool* flag) -> Task<void> {
        co_await wait_seconds(0.12);
        *flag = true;
    };
    tree.set_time_scale(0.1);
    holder->tasks.start(wait(&done));
    // At 60 frames to the second, 60 frames give 0.1 s of game time, short of the 0.12 s wait. The
    // 15 frames after it bring 75 frames, or 0.125 s, which is enough.
    tree.advance_frames(60);  // one real second = 0.1 s of game time
    EXPECT_FALSE(done);
    tree.advance_frames(15);
    EXPECT_TRUE(done);
}

TEST(Tasks, AllOfWaitsForEveryChild) {
    SceneTree tree;
    auto* holder = tree.root()->add_new_child<Node>("holder");
    std::vector<std::string> order;
    auto step = [](std::vector<std::string>* o, std::string name, double s) -> Task<void> {
        co_await wait_seconds(s);
        o->push_back(name);
    };
    // Captures by reference, so the lambda and `order` must outlive the task. They do, as it
    // finishes within the one second advanced below.
    auto both = [&]() -> Task<void> {
        co_await all_of(step(&order, "slow", 0.5), step(&order, "fast", 0.1));
        order.push_back("both");
    };
    holder->tasks.start(both());
    tree.advance_seconds(1.0);
    // The children wait side by side: fast is done at 0.1 s although it is listed second, slow at
    // 0.5 s, and only then does the outer task go on.
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow", "both"}));
}

TEST(Tasks, AwaitingASignalYieldsItsArgument) {
    SceneTree tree;
    auto* holder = tree.root()->add_new_child<Node>("holder");
    Signal<int> choice;
    int got = -1;
    auto wait = [](Signal<int>* s, int* out) -> Task<void> { *out = co_await *s; };
    holder->tasks.start(wait(&choice, &got));
    // The emit resumes the waiting task directly, so the value is there without advancing a frame.
    choice.emit(7);
    EXPECT_EQ(got, 7);
    choice.emit(8);  // the wait took one emit only
    EXPECT_EQ(got, 7);
}

// A few children are walked by name, many are looked up in an index: each case
// runs with no siblings before it, with the index made along the way, and with
// it made before.
constexpr int kFillerSiblings[] = {0, 6, 12};

TEST(SceneTree, SameNamedSiblingsGetUniqueNamesThatPathsFind) {
    for (int filler : kFillerSiblings) {
        SCOPED_TRACE(filler);
        Node parent("parent");
        for (int i = 0; i < filler; ++i)
            parent.add_child(std::make_unique<Node>("filler" + std::to_string(i)));
        std::vector<Node*> added;
        for (int i = 0; i < 5; ++i)
            added.push_back(parent.add_child(std::make_unique<Node>("tile")));
        added[2]->set_name("moved");  // frees no number: later clashes keep counting on
        parent.add_child(std::make_unique<Node>("tile2"));  // taken by the second child
        std::vector<std::string> names;
        for (Node* c : parent.children()) names.push_back(c->name());
        names.erase(names.begin(), names.begin() + filler);
        // The five tiles are first named tile to tile5, and the third, tile3, becomes "moved". The
        // late "tile2" clashes with the second child and gets a number after its whole name, hence
        // "tile22" and not the freed "tile3".
        EXPECT_EQ(names,
                  (std::vector<std::string>{"tile", "tile2", "moved", "tile4", "tile5", "tile22"}));
        EXPECT_EQ(parent.get_node("tile4"), added[3]);
    }
}

TEST(SceneTree, PathsFollowRenamesRemovalsAndMovesBetweenParents) {
    for (int filler : kFillerSiblings) {
        SCOPED_TRACE(filler);
        Node root("root");
        for (int i = 0; i < filler; ++i)
            root.add_child(std::make_unique<Node>("filler" + std::to_string(i)));
        Node* a = root.add_child(std::make_unique<Node>("a"));
        Node* b = root.add_child(std::make_unique<Node>("b"));
        Node* c = root.add_child(std::make_unique<Node>("c"));
        a->set_name("renamed");
        EXPECT_EQ(root.get_node("a"), nullptr);
        EXPECT_EQ(root.get_node("renamed"), a);
        ASSERT_TRUE(
            c->set_property("name", Value(std::string("a"))));  // maps and tweens rename too
        EXPECT_EQ(root.get_node("a"), c);
        EXPECT_EQ(root.find_child("a", false), c);

        // A rename onto a sibling's name is not renumbered: the first in order wins,
        // and the other is found once the first goes.
        b->set_name("a");
        EXPECT_EQ(root.get_node("a"), b);
        // With b gone, the lookup must fall to c, which has carried the same name all along. An
        // index that kept only one node for each name would find nothing here.
        auto gone = root.remove_child(b);
        EXPECT_EQ(root.get_node("a"), c);
        // Unlike a rename, add_child does number a clash: b comes back while c holds "a", so it
        // becomes "a2".
        EXPECT_EQ(root.add_child(std::move(gone))->name(), "a2");

        // Moved under another parent: found there, not here, and its old name is free.
        auto moved = root.remove_child(a);
        Node* other = root.add_child(std::make_unique<Node>("other"));
        other->add_child(std::move(moved));
        EXPECT_EQ(root.get_node("renamed"), nullptr);
        EXPECT_EQ(root.get_node("other/renamed"), a);
        EXPECT_EQ(root.add_child(std::make_unique<Node>("renamed"))->name(), "renamed");
    }
}

TEST(Random, ASeedRepeatsItsDrawsAndRangesHoldTheirEnds) {
    SceneTree a, b;
    a.seed(42);
    b.seed(42);
    std::vector<int64_t> da, db;
    for (int i = 0; i < 200; ++i) {
        da.push_back(a.rng().range_int(1, 6));
        db.push_back(b.rng().range_int(1, 6));
    }
    EXPECT_EQ(da, db);
    // Cosmetic draws neither repeat the rule draws nor disturb them.
    b.seed(42);
    // A draw from the other generator, put between seeding and the first rule draw. The rule draw
    // must still equal da[0].
    b.looks_rng().next_u64();
    EXPECT_EQ(b.rng().range_int(1, 6), da[0]);
    b.seed(43);
    std::vector<int64_t> dc;
    for (int i = 0; i < 200; ++i) dc.push_back(b.rng().range_int(1, 6));
    EXPECT_NE(da, dc);

    int seen[7] = {};
    for (int64_t v : da) {
        // ASSERTs and not EXPECTs, since v is used as an array index just below. Slot 0 of `seen`
        // stays unused because the faces run from 1 to 6.
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        ++seen[v];
    }
    // An even spread gives each face about 33 of the 200 draws. The bound of 10 is loose and only
    // catches an end that is hardly ever drawn.
    for (int face = 1; face <= 6; ++face) EXPECT_GT(seen[face], 10) << face;
    EXPECT_EQ(a.rng().range_int(5, 5), 5);
    // A range whose ends are reversed gives its first argument.
    EXPECT_EQ(a.rng().range_int(5, 2), 5);
    for (int i = 0; i < 1000; ++i) {
        double r = a.rng().next_real();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}
