// Files: the game's two folders. The data root holds shipped content (tables,
// maps, pictures, sounds) and is only read; the user folder holds the save file
// and is the only place the game writes.
//
// What a caller must know:
// - Paths come from content and are always relative to their folder, with '/'
//   separators. "res://" (data) and "user://" (user folder) prefixes are accepted.
//   Absolute paths, paths that climb out of their folder ("../x", "a/../../x") and
//   symbolic links that lead out of it are refused with a message.
// - Every call returns a result with a message naming the file; nothing throws.
// - write_user_text() replaces the file atomically: temporary file in the same
//   folder, flushed to disk, then renamed over the target. When any step fails the
//   old file is left as it was and the result says what failed.
// - The user folder (and subfolders of a written path) are created on first write.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/result.h"

namespace engine {

class Files {
public:
    enum class Root { Data, User };

    // Steps of an atomic write, for tests that make one of them fail.
    enum class WriteStep { None, CreateFolder, CreateTemp, Write, Sync, Close, Rename, Remove };

    Files(std::filesystem::path data_root, std::filesystem::path user_dir);

    // $XDG_DATA_HOME/jiyi when XDG_DATA_HOME is an absolute path, else
    // $HOME/.local/share/jiyi. The two-argument form takes the variables' values
    // (null for unset) so it can be checked without touching the environment.
    static std::filesystem::path default_user_dir();
    static std::filesystem::path default_user_dir(const char* xdg_data_home, const char* home);

    // Takes "--data DIR" and "--user-dir DIR" (or "--data=DIR", "--user-dir=DIR")
    // out of args; every other argument is copied, in order, to *rest when given.
    // Fails when a flag has no folder after it.
    static Result<Files> from_args(const std::vector<std::string>& args,
                                   std::filesystem::path default_data_root,
                                   std::vector<std::string>* rest = nullptr);

    const std::filesystem::path& data_root() const { return data_root_; }
    const std::filesystem::path& user_dir() const { return user_dir_; }

    // The checked full path of a content path inside its folder. The file need
    // not exist.
    Result<std::filesystem::path> resolve(Root root, std::string_view path) const;

    Result<std::string> read_text(Root root, std::string_view path) const;
    // A regular file is there. A refused path is logged once and reads as absent.
    bool exists(Root root, std::string_view path) const;

    Status write_user_text(std::string_view path, std::string_view text) const;
    // Removing a file that is not there succeeds: the outcome is the same.
    Status remove_user_file(std::string_view path) const;
    // Removes the temporary files that writes of `path` left behind when their
    // process was killed: only names of our own pattern whose writer is gone.
    // Returns how many went.
    int remove_stale_temporaries(std::string_view path) const;

    // Test hook: the next writes (or, with Remove, removals) fail at this step as
    // if the disk had refused.
    void set_write_fault(WriteStep step) { fault_ = step; }

private:
    std::filesystem::path data_root_;
    std::filesystem::path user_dir_;
    // The data folder with its links resolved, found once: it does not move while
    // the game runs. Empty when it was not there at start-up (then per read).
    std::filesystem::path data_real_;
    WriteStep fault_ = WriteStep::None;
};

}  // namespace engine
