// Files, the text form of values and the JSON bridge.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/text_form.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A data root and a user folder under a fresh temporary folder, removed afterwards.
class FilesTest : public ::testing::Test {
protected:
    // The folder name joins the process id and the test name, so test processes running side by
    // side do not share files. A leftover folder of the same name, from a run that ended before
    // TearDown, is cleared first.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        base_ = fs::temp_directory_path() /
                ("jiyi_io_test_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(base_);
        // Just the data root is made here. Tests that need something in the user folder get it
        // there through put, create_directories or a write.
        fs::create_directories(base_ / "data");
        files_ = std::make_unique<Files>(base_ / "data", base_ / "user");
    }
    void TearDown() override { fs::remove_all(base_); }

    // Writes straight to the disk instead of through Files, so the set-up does not depend on the
    // code under test. Binary mode keeps the bytes as given, and the temporary stream is flushed
    // and closed at the end of its statement, before the test goes on to read the file.
    void put(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    // Dot files are listed too, which is how a leftover temporary such as
    // `.savedata_jiyi.json.tmp-…` would show up in the tests that write.
    std::vector<std::string> names_in(const fs::path& dir) {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path base_;
    std::unique_ptr<Files> files_;
};

Value vec(double x, double y) {
    return Value(Vec2{x, y});
}

}  // namespace

// ---------------------------------------------------------------- text form

TEST(TextForm, ParsesGoodTextToItsCanonicalForm) {
    struct Case {
        std::string text;
        std::string canonical;
    };
    // Nesting of exactly max_text_depth is still accepted, and the test of broken text uses one
    // level more, so the two together fix both sides of the limit. With a limit of 3 this text
    // would be `[[[]]]`.
    std::string deepest(max_text_depth, '[');
    deepest += std::string(max_text_depth, ']');
    // Reals keep a decimal point so that they stay apart from integers: `340.000` becomes `340.0`,
    // while `42` stays `42`. Coordinates inside a vector or colour drop it, so `340.0` there
    // becomes `340`. The escape pair d83d, de00 joins into one code point: 0x10000 + (0x3d << 10)
    // + 0x200 = 0x1F600, four bytes in UTF-8.
    const Case cases[] = {
        {"null", "null"},
        {"true", "true"},
        {"false", "false"},
        {"42", "42"},
        {"-7", "-7"},
        {"340.0", "340.0"},
        {"340.000", "340.0"},
        {"2.50", "2.5"},
        {"-0.0", "0.0"},
        {"1e21", "1e+21"},
        {"1E+21", "1e+21"},
        {"1.5e-3", "0.0015"},
        {"inf", "inf"},
        {"-inf", "-inf"},
        {R"("a\"b\\c\nd\te\r")", R"("a\"b\\c\nd\te\r")"},
        {R"("\/\b\f")", R"("/\u0008\u000c")"},
        {R"("\u4e2d\u6587")", "\"中文\""},
        {R"("\ud83d\ude00")", "\"\xF0\x9F\x98\x80\""},
        {"\"记忆\"", "\"记忆\""},
        {"(127.5, 340)", "(127.5, 340)"},
        {"( 127.5 ,340.0 )", "(127.5, 340)"},
        {"(-85, 42.5)", "(-85, 42.5)"},
        {"(1e21, -inf)", "(1e+21, -inf)"},
        {"[]", "[]"},
        {"{}", "{}"},
        {"  [\n1,\t2.5 ,(3, 4)]  ", "[1, 2.5, (3, 4)]"},
        {R"({"a": 1, (1, 2): [3], 5: null, true: {}})",
         R"({"a": 1, (1, 2): [3], 5: null, true: {}})"},
        {"Color(1, 0.5, 0, 1)", "Color(1, 0.5, 0, 1)"},
        {"Color(1, 0.5, 0)", "Color(1, 0.5, 0, 1)"},
        {deepest, deepest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto v = parse_text(c.text);
        ASSERT_TRUE(v.ok()) << v.error();
        EXPECT_EQ(to_text(*v), c.canonical);
    }
}

TEST(TextForm, RejectsBrokenTextWithTheOffsetOfTheFault) {
    struct Case {
        std::string text;
        // Counts bytes from zero. An unfinished list or vector is reported at the end of the text,
        // but an unfinished string at its opening quote, and a number that is out of range at its
        // first character. A repeated key is reported where its second copy starts: offset 9 in
        // `{"a": 1, "a": 2}`.
        std::size_t offset;
    };
    // One bracket too many. The first bracket past the limit stands at offset max_text_depth,
    // because offsets start at zero: with a limit of 3, the fourth bracket is at offset 3.
    std::string too_deep(max_text_depth + 1, '[');
    too_deep += std::string(max_text_depth + 1, ']');
    const Case cases[] = {
        {"", 0},
        {"   ", 3},
        {"(1, )", 4},
        {"(1 2)", 3},
        {"(1, 2", 5},
        {"(\"a\", 2)", 1},
        {"(nan, 1)", 1},
        {"{\"a\": }", 6},
        {"{\"a\" 1}", 5},
        {"{\"a\": 1,}", 8},
        {"{\"a\": 1, \"a\": 2}", 9},
        {"[1 2]", 3},
        {"[1, ]", 4},
        {"[1, 2", 5},
        {"1 2", 2},
        {"true false", 5},
        {"nan", 0},
        {"NaN", 0},
        {"nil", 0},
        {"\"abc", 0},
        {"\"a\\qb\"", 2},
        {"\"a\nb\"", 2},
        {"\"\\ud800\"", 1},
        {"\"\\udc00x\"", 1},
        {"\"\\u12g4\"", 5},
        {"99999999999999999999", 0},
        {"1e400", 0},
        {"-", 1},
        {"1.", 2},
        {"1.e5", 2},
        {".5", 0},
        {"+1", 0},
        {"Color(1, 2)", 10},
        {"Color", 5},
        {too_deep, static_cast<std::size_t>(max_text_depth)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto v = parse_text(c.text);
        ASSERT_FALSE(v.ok()) << to_text(*v);
        // rfind with position 0 can match only at the start, so this is a prefix test. The colon
        // after the number matters: without it an expected offset of 5 would also accept 50.
        EXPECT_EQ(v.error().rfind("offset " + std::to_string(c.offset) + ": ", 0), 0u) << v.error();
    }
}

TEST(TextForm, WritesOneCanonicalTextPerValue) {
    struct Case {
        Value value;
        std::string text;
    };
    // Reals are written with enough digits to read back the same, hence 0.30000000000000004 for
    // 0.1 + 0.2, and negative zero loses its sign. Very large and very small reals switch to an
    // exponent: 123456789012345.0 is written out, 1e16 is not. The control character string is
    // split after \x7f because a hex escape swallows every hex digit that follows it, and `b` is
    // one.
    const Case cases[] = {
        {Value(127.5), "127.5"},
        {Value(340.0), "340.0"},
        {Value(340), "340"},
        {Value(-42.5), "-42.5"},
        {Value(0.1), "0.1"},
        {Value(0.1 + 0.2), "0.30000000000000004"},
        {Value(1e21), "1e+21"},
        {Value(1e16), "1e+16"},
        {Value(123456789012345.0), "123456789012345.0"},
        {Value(1e-5), "0.00001"},
        {Value(1e-7), "1e-07"},
        {Value(-0.0), "0.0"},
        {Value(std::numeric_limits<double>::quiet_NaN()), "nan"},
        {vec(127.5, 340), "(127.5, 340)"},
        {vec(-0.0, 42.5), "(0, 42.5)"},
        {vec(100000, -1e21), "(100000, -1e+21)"},
        {Value(std::string("a\x01\x7f"
                           "b")),
         "\"a\\u0001\\u007fb\""},
        {Value(Color(1, 0.5f, 0, 0.25f)), "Color(1, 0.5, 0, 0.25)"},
        {Value(Array{Value(1), Value(1.0), Value("1"), Value()}), "[1, 1.0, \"1\", null]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(to_text(c.value), c.text);
    }
    // NaN is written so that it shows, but never read back as a number.
    EXPECT_FALSE(parse_text("nan").ok());
}

TEST(TextForm, ReadingWrittenTextGivesTheSameValue) {
    // The keys cover several kinds in one Dict. The string "(127.5, 340)" looks like a vector, and
    // its quotes in the text are what keep it a string when it is read back.
    Dict record;
    record.set(Value("(127.5, 340)"), Value(1));
    record.set(vec(-85, 42.5), Value(Array{vec(1, 2), Value(3)}));
    record.set(Value(7), Value(true));
    record.set(Value(Array{}), Value(Dict{}));
    record.set(Value(""), Value(std::string("\"\\\n\t\r\x01 中文 \xF0\x9F\x98\x80")));
    // Values at the edges of their kinds. The smallest int64 has a magnitude one above the largest
    // int64, so a reader that parses the digits first and negates afterwards would overflow. The
    // string with a NUL is given its length, since a plain literal would end at the NUL. NaN is
    // left out because it cannot be read back.
    const Value values[] = {
        Value(),
        Value(std::numeric_limits<int64_t>::min()),
        Value(std::numeric_limits<int64_t>::max()),
        Value(DBL_MAX),
        Value(-DBL_MIN),
        Value(std::numeric_limits<double>::denorm_min()),
        Value(HUGE_VAL),
        Value(std::string("\0a", 2)),
        Value(Color(0.1f, 1.0f / 3, FLT_MIN, FLT_MAX)),
        Value(record),
        Value(Array{Value(record), Value(Array{Value(Array{Value(2.0)})})}),
    };
    for (const Value& v : values) {
        const std::string text = to_text(v);
        SCOPED_TRACE(text);
        auto back = parse_text(text);
        ASSERT_TRUE(back.ok()) << back.error();
        EXPECT_EQ(*back, v);
        // Comparing the text as well as the value shows that the written form is stable: writing,
        // reading and writing again changes nothing.
        EXPECT_EQ(to_text(*back), text);
    }

    // Any finite double, as a real and as a vector coordinate.
    std::mt19937_64 rng(20240611);
    // Random bit patterns, unlike random numbers from a range, reach every size of exponent. About
    // one pattern in 2048 has an exponent of all ones, which means infinity or NaN, and is
    // skipped. The fixed seed gives the same sequence in every run, so a failure can be repeated.
    for (int i = 0; i < 20000; ++i) {
        uint64_t bits = rng();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (!std::isfinite(d)) continue;
        for (const Value& v : {Value(d), vec(d, -d)}) {
            auto back = parse_text(to_text(v));
            ASSERT_TRUE(back.ok()) << to_text(v) << ": " << back.error();
            ASSERT_EQ(*back, v) << to_text(v);
        }
    }
}

TEST(TextForm, PositionKeysSurviveTheSaveFile) {
    // Objects stand at cell centres; their key text is written, saved as JSON,
    // loaded and compared with the key text of the same position computed again.
    Dict keyed;
    // Keeps the key texts in the order they were made, to be matched one by one against the loaded
    // Dict.
    std::vector<std::string> keys;
    for (int x = -40; x <= 40; x += 3) {
        for (int y = -40; y <= 40; y += 7) {
            // For x = -40, y = -40 this gives (0, -3357.5). The difference and the sum of x and y
            // together determine both, so no two cells share a position and each one adds a key of
            // its own.
            const Vec2 pos{85.0 * (x - y), 42.5 * (x + y) + 42.5};
            keys.push_back(vec2_to_text(pos));
            keyed.set(Value(keys.back()), Value(2));
        }
    }
    EXPECT_EQ(vec2_to_text({127.5, 340}), "(127.5, 340)");
    // Both functions must write a vector alike, because a key made by one has to match a position
    // written by the other.
    EXPECT_EQ(vec2_to_text({127.5, 340}), to_text(vec(127.5, 340)));

    Dict record;
    // The Dict is stored as a string holding its text form, not as a JSON object. Loading
    // therefore takes two steps: parse_json undoes the JSON escapes, then parse_text reads the
    // string inside.
    record.set(Value("array_monster"), Value(to_text(Value(keyed))));
    const std::string line = dump_json_line(value_to_json(Value(record)));
    auto json = parse_json(line, "savedata_jiyi.json");
    ASSERT_TRUE(json.ok()) << json.error();
    const Value loaded = json_to_value(*json);
    auto inner = parse_text(loaded.dict().find(Value("array_monster"))->as_string());
    ASSERT_TRUE(inner.ok()) << inner.error();
    // Equal sizes mean that no two keys merged and none was lost. The loop below relies on the
    // Dict giving its entries in the order they were written.
    ASSERT_EQ(inner->dict().size(), keys.size());
    std::size_t i = 0;
    for (const auto& [key, value] : inner->dict()) {
        EXPECT_EQ(key.as_string(), keys[i++]);
        EXPECT_EQ(value, Value(2));
    }
    // A position read back from a list of positions gives the same key text.
    auto list = parse_text(to_text(Value(Array{vec(127.5, 340), vec(-42.5, 0)})));
    ASSERT_TRUE(list.ok());
    EXPECT_EQ(vec2_to_text(list->array()[0].as_vec2()), "(127.5, 340)");
    EXPECT_EQ(vec2_to_text(list->array()[1].as_vec2()), "(-42.5, 0)");
}

// -------------------------------------------------------------------- files

TEST_F(FilesTest, AtomicWriteReplacesTheFileAndLeavesNothingBehind) {
    ASSERT_TRUE(files_->write_user_text("savedata_jiyi.json", "{\"a\":1}").ok());
    ASSERT_TRUE(files_->write_user_text("user://savedata_jiyi.json", "{\"a\":2}").ok());
    auto text = files_->read_text(Files::Root::User, "savedata_jiyi.json");
    ASSERT_TRUE(text.ok()) << text.error();
    EXPECT_EQ(*text, "{\"a\":2}");
    EXPECT_EQ(names_in(base_ / "user"), std::vector<std::string>{"savedata_jiyi.json"});

    // Subfolders of a written path are created too.
    ASSERT_TRUE(files_->write_user_text("logs/run/1.txt", "").ok());
    // The text written was empty, so this also shows that an empty write still makes a file.
    EXPECT_TRUE(files_->exists(Files::Root::User, "logs/run/1.txt"));
}

TEST_F(FilesTest, TemporariesOfKilledWritersAreRemovedAndNothingElse) {
    // A writer that is gone: a child that has exited and been reaped.
    const pid_t child = ::fork();
    // _exit ends the child without running the exit handlers or flushing the output buffers it
    // copied from the test process, which could otherwise print things twice.
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    // The child must be reaped before its id counts as dead, since an exited child that nobody has
    // waited for still holds its process id.
    const std::string dead = std::to_string(child);
    // The parent process stands in for another writer that is still running.
    const std::string alive = std::to_string(::getppid());
    const fs::path user = base_ / "user";
    // A temporary's name is a dot, the file name, `.tmp-`, the writer's process id, a dash and a
    // number. For a child with id 4242 the first is `.savedata_jiyi.json.tmp-4242-0`.
    const std::vector<std::string> stale = {".savedata_jiyi.json.tmp-" + dead + "-0",
                                            ".savedata_jiyi.json.tmp-" + dead + "-17"};
    const std::vector<std::string> kept = {
        ".savedata_jiyi.json.tmp-" + alive + "-0",  // its writer may still finish
        ".savedata_jiyi.json.tmp-x-0",              // not a name we write
        ".other.json.tmp-" + dead + "-0",           // another file's
        "savedata_jiyi.json",
    };
    for (const auto& n : stale) put(user / n, "half");
    for (const auto& n : kept) put(user / n, "keep");
    EXPECT_EQ(files_->remove_stale_temporaries("savedata_jiyi.json"), 2);
    // names_in returns sorted names, so the expected list is sorted in the same way.
    std::vector<std::string> want = kept;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(names_in(user), want);
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFileAndSaysSo) {
    using Step = Files::WriteStep;
    // Every step here comes before the new file has taken the old one's place, so a failure at any
    // of them must leave the old text readable.
    const Step steps[] = {Step::CreateFolder, Step::CreateTemp, Step::Write,
                          Step::Sync,         Step::Close,      Step::Rename};
    ASSERT_TRUE(files_->write_user_text("savedata_jiyi.json", "old").ok());
    for (Step step : steps) {
        SCOPED_TRACE(static_cast<int>(step));
        files_->set_write_fault(step);
        Status s = files_->write_user_text("savedata_jiyi.json", "new");
        ASSERT_FALSE(s.ok());
        EXPECT_NE(s.error().find("savedata_jiyi.json"), std::string::npos) << s.error();
        EXPECT_NE(s.error().find("old file is unchanged"), std::string::npos) << s.error();
        EXPECT_EQ(files_->read_text(Files::Root::User, "savedata_jiyi.json").value_or(""), "old");
        // The temporary must be gone too, even when the failure comes as late as the close or the
        // rename.
        EXPECT_EQ(names_in(base_ / "user"), std::vector<std::string>{"savedata_jiyi.json"});
    }
    // With the fault cleared, the same Files object must be able to write again: earlier failures
    // leave nothing that blocks it.
    files_->set_write_fault(Step::None);
    EXPECT_TRUE(files_->write_user_text("savedata_jiyi.json", "new").ok());
}

TEST_F(FilesTest, WriteFailsCleanlyWhereTheDiskRefuses) {
    // A folder where the file should be: the rename fails and the folder stays.
    fs::create_directories(base_ / "user" / "slot" / "keep");
    // Unlike the injected faults of the test above, this failure comes from the file system
    // itself. The listing below also shows that the temporary was removed after it.
    Status s = files_->write_user_text("slot", "new");
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(fs::is_directory(base_ / "user" / "slot" / "keep"));
    EXPECT_EQ(names_in(base_ / "user"), std::vector<std::string>{"slot"});

    // A regular file where a parent folder should be.
    put(base_ / "user" / "plain", "kept");
    s = files_->write_user_text("plain/savedata_jiyi.json", "new");
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.error().find("cannot create folder"), std::string::npos) << s.error();
    EXPECT_EQ(files_->read_text(Files::Root::User, "plain").value_or(""), "kept");
}

TEST_F(FilesTest, PathsAreResolvedInsideTheirFolder) {
    fs::create_directories(base_ / "outside");
    put(base_ / "outside" / "secret.txt", "secret");
    // One link leads out of the data root and the other, below, stays inside it. The check must
    // therefore follow a link to its target; refusing all links would fail the `link_in` case.
    fs::create_directory_symlink(base_ / "outside", base_ / "data" / "link_out");
    fs::create_directories(base_ / "data" / "json_data");
    fs::create_directory_symlink(base_ / "data" / "json_data", base_ / "data" / "link_in");
    put(base_ / "data" / "json_data" / "monster.json", "{}");

    struct Case {
        Files::Root root;
        std::string path;
        const char* refusal;  // null: accepted
    };
    using R = Files::Root;
    const Case cases[] = {
        {R::Data, "json_data/monster.json", nullptr},
        {R::Data, "res://json_data/monster.json", nullptr},
        {R::Data, "json_data/./x/../monster.json", nullptr},
        {R::Data, "link_in/monster.json", nullptr},
        {R::User, "user://savedata_jiyi.json", nullptr},
        {R::Data, "../x", "climbs out"},
        {R::Data, "a/../../x", "climbs out"},
        {R::Data, "res://../outside/secret.txt", "climbs out"},
        {R::User, "../data/json_data/monster.json", "climbs out"},
        {R::Data, "/etc/passwd", "absolute"},
        {R::Data, "res:///etc/passwd", "absolute"},
        {R::Data, "", "empty"},
        {R::Data, "res://", "empty"},
        {R::Data, ".", "itself"},
        {R::Data, "a/..", "itself"},
        {R::Data, "link_out/secret.txt", "link leads out"},
        {R::Data, "user://savedata_jiyi.json", "not in the data folder"},
        {R::User, "res://savedata_jiyi.json", "not in the user folder"},
        {R::Data, std::string("a\0b", 3), "NUL"},
    };
    std::vector<std::string> logged;
    reset_log_once();
    LogSink old_sink = set_log_sink([&](LogLevel, const std::string& m) { logged.push_back(m); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        logged.clear();
        auto full = files_->resolve(c.root, c.path);
        // Accepting a path does not need the file to exist: the savedata file in the user folder
        // was never written in this test.
        if (!c.refusal) {
            EXPECT_TRUE(full.ok()) << full.error();
            continue;
        }
        ASSERT_FALSE(full.ok()) << full->string();
        EXPECT_NE(full.error().find(c.refusal), std::string::npos) << full.error();
        // Every entry point refuses the same way.
        EXPECT_FALSE(files_->read_text(c.root, c.path).ok());
        EXPECT_FALSE(files_->exists(c.root, c.path));
        // One message in total for resolve, read_text and exists together, as the list was cleared
        // at the top of the loop.
        ASSERT_EQ(logged.size(), 1u);  // a refused path never reads as absent silently
        EXPECT_NE(logged[0].find(c.refusal), std::string::npos) << logged[0];
        // Writing is offered for the user folder alone, so the data cases have no write to try.
        if (c.root == R::User) {
            EXPECT_FALSE(files_->write_user_text(c.path, "x").ok());
        }
    }
    set_log_sink(old_sink);
    EXPECT_EQ(files_->read_text(Files::Root::Data, "link_in/monster.json").value_or(""), "{}");
}

TEST_F(FilesTest, ReadsRemovesAndTestsFiles) {
    put(base_ / "data" / "json_data" / "item.json", "[1]");
    auto text = files_->read_text(Files::Root::Data, "res://json_data/item.json");
    ASSERT_TRUE(text.ok()) << text.error();
    EXPECT_EQ(*text, "[1]");

    auto missing = files_->read_text(Files::Root::Data, "json_data/npc.json");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("json_data/npc.json: no such file"), std::string::npos)
        << missing.error();
    auto folder = files_->read_text(Files::Root::Data, "json_data");
    ASSERT_FALSE(folder.ok());
    EXPECT_NE(folder.error().find("is a folder"), std::string::npos) << folder.error();
    // The folder is there, yet the answer is no: exists speaks of files, so it cannot be used to
    // look for a folder.
    EXPECT_FALSE(files_->exists(Files::Root::Data, "json_data"));
    EXPECT_TRUE(files_->exists(Files::Root::Data, "json_data/item.json"));

    ASSERT_TRUE(files_->write_user_text("savedata_jiyi.json", "x").ok());
    EXPECT_TRUE(files_->remove_user_file("savedata_jiyi.json").ok());
    EXPECT_FALSE(files_->exists(Files::Root::User, "savedata_jiyi.json"));
    // Removing a file that is not there counts as success, so callers need not check first.
    EXPECT_TRUE(files_->remove_user_file("savedata_jiyi.json").ok());  // already gone

    fs::create_directories(base_ / "user" / "dir");
    EXPECT_FALSE(files_->remove_user_file("dir").ok());
    EXPECT_TRUE(fs::is_directory(base_ / "user" / "dir"));
}

TEST(Files, CommandLineChoosesTheFolders) {
    struct Case {
        std::vector<std::string> args;
        std::string data, user;  // user empty: the default
        std::vector<std::string> rest;
    };
    // Both spellings are understood, `--data /d` and `--data=/d`. The folder options are taken out
    // and everything else is handed back in its order: the last case leaves `--headless`, `-x` and
    // `level`.
    const Case cases[] = {
        {{}, "/game/data", "", {}},
        {{"--data", "/d", "--user-dir", "/u"}, "/d", "/u", {}},
        {{"--headless", "--data=/d", "-x", "--user-dir=/u", "level"},
         "/d",
         "/u",
         {"--headless", "-x", "level"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> rest;
        auto files = Files::from_args(c.args, "/game/data", &rest);
        ASSERT_TRUE(files.ok()) << files.error();
        EXPECT_EQ(files->data_root(), fs::path(c.data));
        // The default depends on the environment of the machine, so it is asked for here instead
        // of being written into the table.
        EXPECT_EQ(files->user_dir(), c.user.empty() ? Files::default_user_dir() : fs::path(c.user));
        EXPECT_EQ(rest, c.rest);
    }
    // A folder option fails when it is the last argument or when nothing follows its equals sign.
    // The first entry spells out its type because the element type of the list is deduced from it.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--data"}, {"--user-dir="}, {"-x", "--user-dir"}}) {
        auto files = Files::from_args(bad, "/game/data");
        ASSERT_FALSE(files.ok());
        EXPECT_NE(files.error().find("needs a folder"), std::string::npos) << files.error();
    }
}

TEST(Files, UserFolderFollowsTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // An unset, empty or relative XDG value falls back to the home folder. With no home folder
    // either, the result is a relative path, which depends on the working directory. The values
    // are passed as arguments, so the test never touches the real environment.
    const Case cases[] = {
        {"/xdg", "/home/a", "/xdg/jiyi"},
        {nullptr, "/home/a", "/home/a/.local/share/jiyi"},
        {"", "/home/a", "/home/a/.local/share/jiyi"},
        {"relative/xdg", "/home/a", "/home/a/.local/share/jiyi"},
        {nullptr, nullptr, "jiyi-user"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Files::default_user_dir(c.xdg, c.home), fs::path(c.expected));
}

// --------------------------------------------------------------------- json

TEST(Json, ParseErrorsNameTheFileLineAndColumn) {
    struct Case {
        std::string text;
        std::string start;
    };
    // One array more than allowed. The expected message spells out 256, so changing max_json_depth
    // means changing that text too.
    std::string deep(max_json_depth + 1, '[');
    deep += "1" + std::string(max_json_depth + 1, ']');
    // Lines and columns count from 1, unlike the offsets of the text form. In the first case `]`
    // is the eighth character of the third line. Text that ends too soon is reported one past its
    // end: `{"a": 1` has 7 characters, so column 8.
    const Case cases[] = {
        {"{\n  \"a\": 1,\n  \"b\": ]\n}", "savedata.json: line 3, column 8: "},
        {"{\"a\": 1", "savedata.json: line 1, column 8: "},
        {"", "savedata.json: line 1, column 1: "},
        {"[1] x", "savedata.json: line 1, column 5: "},
        {deep, "savedata.json: nesting deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto j = parse_json(c.text, "savedata.json");
        ASSERT_FALSE(j.ok());
        EXPECT_EQ(j.error().rfind(c.start, 0), 0u) << j.error();
    }
    const std::string deepest =
        std::string(max_json_depth, '[') + "1" + std::string(max_json_depth, ']');
    auto j = parse_json(deepest, "savedata.json");
    EXPECT_TRUE(j.ok()) << j.error();
}

TEST(Json, ValuesKeepKeyOrderAndNumberKinds) {
    // The keys are deliberately not in alphabetical order, so a container that sorts them would be
    // noticed. The last number is 2^64 - 1, too large for int64; it becomes a real, rounds to 2^64
    // and is written as 1.8446744073709552e+19.
    const std::string line =
        R"({"z":1,"a":2.0,"m":[true,null,"中文",-3],"d":{"b":{},"a":[]},"big":18446744073709551615})";
    auto j = parse_json(line, "t.json");
    ASSERT_TRUE(j.ok()) << j.error();
    const Value v = json_to_value(*j);
    ASSERT_TRUE(v.is_dict());
    std::vector<std::string> keys;
    for (const auto& [k, item] : v.dict()) keys.push_back(k.as_string());
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m", "d", "big"}));
    EXPECT_EQ(*v.dict().find(Value("z")), Value(1));
    EXPECT_EQ(*v.dict().find(Value("a")), Value(2.0));
    EXPECT_TRUE(v.dict().find(Value("big"))->is_real());  // beyond int64

    const std::string written = dump_json_line(value_to_json(v));
    EXPECT_EQ(
        written,
        R"({"z":1,"a":2.0,"m":[true,null,"中文",-3],"d":{"b":{},"a":[]},"big":1.8446744073709552e+19})");
}

TEST(Json, ARepeatedKeyKeepsItsFirstPlaceAndItsLastValue) {
    auto j = parse_json(R"({"b":1,"a":{"x":1,"x":[2]},"b":3,"c":4})", "t.json");
    ASSERT_TRUE(j.ok()) << j.error();
    // The second `b` puts 3 into the place that the first one took, ahead of `a`. In the inner
    // object the later `[2]` replaces the 1 entirely, though it is of another kind.
    EXPECT_EQ(dump_json_line(*j), R"({"b":3,"a":{"x":[2]},"c":4})");

    // Many keys in one object load, in their order (the builder hashes them).
    std::string big = "{";
    // With this many keys, comparing each new one with all before it would take about 1.25 billion
    // comparisons, so a slow search for repeated keys shows up as a very slow test.
    for (int i = 0; i < 50000; ++i)
        big += (i ? ",\"" : "\"") + std::to_string(i) + "\":" + std::to_string(i);
    big += "}";
    auto many = parse_json(big, "big.json");
    ASSERT_TRUE(many.ok()) << many.error();
    ASSERT_EQ(many->size(), 50000u);
    EXPECT_EQ(many->begin().key(), "0");
    EXPECT_EQ((*many)["49999"], 49999);
}

TEST(Json, ValuesWithoutAJsonFormAreWrittenAsTheirText) {
    Dict d;
    d.set(vec(127.5, 340), Value(1));
    d.set(Value(3), Value(Color(1, 0, 0, 1)));
    d.set(Value("p"), vec(-85, 42.5));
    d.set(Value("inf"), Value(HUGE_VAL));
    d.set(Value("bad"), Value(std::string("\xff\xfe")));
    // JSON keys must be strings, so the vector and the integer 3 become text. Infinity has no JSON
    // number and turns into null. Each of the two bytes that are not valid UTF-8 becomes the
    // replacement character EF BF BD. The raw string needs its own delimiter because the text
    // itself contains `)"`.
    EXPECT_EQ(dump_json_line(value_to_json(Value(d))),
              R"x({"(127.5, 340)":1,"3":"Color(1, 0, 0, 1)","p":"(-85, 42.5)","inf":null,"bad":")x"
              "\xEF\xBF\xBD\xEF\xBF\xBD\"}");
}

TEST_F(FilesTest, LoadJsonNamesTheFileOnEveryFailure) {
    put(base_ / "data" / "json_data" / "broken.json", "{\n\"a\" 1}");
    auto broken = load_json(*files_, Files::Root::Data, "json_data/broken.json");
    ASSERT_FALSE(broken.ok());
    // The message must begin with the path just as the caller gave it, not with the full path
    // under the temporary folder. The column is left open here.
    EXPECT_EQ(broken.error().rfind("json_data/broken.json: line 2, column", 0), 0u)
        << broken.error();
    auto missing = load_json(*files_, Files::Root::Data, "json_data/missing.json");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("json_data/missing.json"), std::string::npos) << missing.error();
}
