/*
 * Maps content paths to real paths in the data or user folder and does the reading, atomic writing
 * and removal there. Each operation that takes a content path first goes through resolve, which
 * refuses a path outside its folder, so the system calls after it work on a checked path. Writes
 * go to a temporary file beside the target and are renamed over it. The temporary's name carries
 * the writer's process id, which remove_stale_temporaries later reads back to tell leftovers from
 * writes in progress. Failures come back as results or log lines, with error_code overloads used
 * for the filesystem queries.
 */
#include "engine/io/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/io/text_form.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

const char* folder_name(Files::Root root) {
    return root == Files::Root::Data ? "data folder" : "user folder";
}

// Content paths are shown in messages as the text form writes strings, so a
// stray control byte cannot break the log line.
std::string quoted(std::string_view s) {
    return to_text(Value(std::string(s)));
}

// The path without a trailing empty element ("/a/b/" -> "/a/b"), so that
// component-wise comparison sees only real names.
fs::path without_trailing_slash(fs::path p) {
    // "/" has no relative part and stays as it is; its parent would be itself anyway.
    if (!p.has_filename() && p.has_relative_path()) return p.parent_path();
    return p;
}

// Compares whole path elements, not characters, so "/a/bc" is not inside "/a/b" although the
// string starts the same. The base counts as inside itself. Both paths must already have their
// links resolved, and base must have no trailing slash, or its empty last element would match
// nothing.
bool is_inside(const fs::path& base, const fs::path& p) {
    auto [b, q] = std::mismatch(base.begin(), base.end(), p.begin(), p.end());
    return b == base.end();
}

std::string errno_text(int err) {
    return std::strerror(err);
}

}  // namespace

// Only the data folder is resolved here. The user folder may not exist before the first write, so
// resolve() works out its real path on each call.
Files::Files(fs::path data_root, fs::path user_dir)
    : data_root_(std::move(data_root)), user_dir_(std::move(user_dir)) {
    std::error_code ec;
    if (fs::is_directory(data_root_, ec)) {
        fs::path real = fs::weakly_canonical(data_root_, ec);
        if (!ec) data_real_ = without_trailing_slash(std::move(real));
    }
}

fs::path Files::default_user_dir() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        // HOME can be unset under service managers; the password entry still knows.
        if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
    }
    return default_user_dir(std::getenv("XDG_DATA_HOME"), home);
}

fs::path Files::default_user_dir(const char* xdg_data_home, const char* home) {
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    if (xdg_data_home && *xdg_data_home && fs::path(xdg_data_home).is_absolute())
        return fs::path(xdg_data_home) / "jiyi";
    if (home && *home) return fs::path(home) / ".local" / "share" / "jiyi";
    // With neither variable usable the folder is relative to the working directory of the process.
    return fs::path("jiyi-user");
}

// When a flag is repeated the last one wins. The separate form takes the next argument whatever it
// looks like, even another flag.
Result<Files> Files::from_args(const std::vector<std::string>& args, fs::path default_data_root,
                               std::vector<std::string>* rest) {
    fs::path data = std::move(default_data_root);
    fs::path user = default_user_dir();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        fs::path* target = nullptr;
        std::string flag;
        for (const char* name : {"--data", "--user-dir"}) {
            std::string n = name;
            // The "=" is part of the match, so "--database" is not taken for "--data" and goes to
            // rest.
            if (a == n || a.rfind(n + "=", 0) == 0) {
                target = n == "--data" ? &data : &user;
                flag = n;
            }
        }
        if (!target) {
            if (rest) rest->push_back(a);
            continue;
        }
        std::string value;
        // Longer than the flag means the "=" form. "--data=" leaves an empty value and fails below
        // instead of taking the next argument.
        if (a.size() > flag.size()) {
            value = a.substr(flag.size() + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        }
        if (value.empty()) return fail("options: " + flag + " needs a folder after it");
        *target = value;
    }
    return Files(std::move(data), std::move(user));
}

// Checks the text of the path first, then the links on disk. The returned path is the unresolved
// one under the folder as configured; the resolved forms serve only for the comparison.
Result<fs::path> Files::resolve(Root root, std::string_view path) const {
    const std::string shown = quoted(path);
    std::string_view rel = path;
    constexpr std::string_view res_prefix = "res://";
    constexpr std::string_view user_prefix = "user://";
    if (rel.substr(0, res_prefix.size()) == res_prefix) {
        if (root != Root::Data)
            return fail("files: " + shown + ": a res:// path is not in the user folder");
        rel.remove_prefix(res_prefix.size());
    } else if (rel.substr(0, user_prefix.size()) == user_prefix) {
        if (root != Root::User)
            return fail("files: " + shown + ": a user:// path is not in the data folder");
        rel.remove_prefix(user_prefix.size());
    }
    if (rel.empty()) return fail("files: " + shown + ": empty path");
    // The system calls take C strings and would stop at the NUL, opening a different name from the
    // one checked.
    if (rel.find('\0') != std::string_view::npos)
        return fail("files: " + shown + ": path holds a NUL byte");
    const fs::path p{std::string(rel)};
    if (p.has_root_directory() || p.has_root_name())
        return fail("files: " + shown + ": absolute paths are refused; paths are relative to the " +
                    folder_name(root));
    // Normalizing moves any ".." that cannot be cancelled to the front, so looking at the first
    // element is enough: "a/../b" becomes "b", "a/../../x" becomes "../x", and "a/.." becomes ".".
    const fs::path norm = p.lexically_normal();
    if (norm.empty() || norm == ".")
        return fail("files: " + shown + ": names the " + folder_name(root) + " itself, not a file");
    if (*norm.begin() == "..")
        return fail("files: " + shown + ": path climbs out of the " + folder_name(root));

    const fs::path& base = root == Root::Data ? data_root_ : user_dir_;
    fs::path full = base / norm;
    // A symbolic link inside the folder may still lead out of it.
    std::error_code ec;
    fs::path real_base = root == Root::Data && !data_real_.empty()
                             ? data_real_
                             : without_trailing_slash(fs::weakly_canonical(base, ec));
    if (ec)
        return fail("files: " + base.string() + ": cannot reach the " + folder_name(root) + ": " +
                    ec.message());
    // The weak form resolves the part that exists and keeps the rest as written, so a file about
    // to be created can be checked too.
    fs::path real_full = fs::weakly_canonical(full, ec);
    if (ec) return fail("files: " + full.string() + ": " + ec.message());
    if (!is_inside(real_base, real_full))
        return fail("files: " + shown + ": a link leads out of the " + folder_name(root) + " (to " +
                    real_full.string() + ")");
    return full;
}

Result<std::string> Files::read_text(Root root, std::string_view path) const {
    auto full = resolve(root, path);
    if (!full) return fail(full.error());
    const std::string name = full->string();
    std::error_code ec;
    const fs::file_status st = fs::status(*full, ec);
    if (!fs::exists(st)) return fail("files: " + name + ": no such file");
    // Opening a folder for reading can succeed and fail only at the read, so it is told apart here
    // with a clearer message.
    if (fs::is_directory(st)) return fail("files: " + name + ": is a folder, not a file");

    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail("files: " + name + ": cannot open: " + errno_text(errno));
    std::string text;
    char buf[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // close may change errno, so the read's error is kept first.
            const int err = errno;
            ::close(fd);
            return fail("files: " + name + ": read failed: " + errno_text(err));
        }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

bool Files::exists(Root root, std::string_view path) const {
    auto full = resolve(root, path);
    if (!full) {
        log_once(LogLevel::Warning, full.error(), full.error() + "; treated as absent");
        return false;
    }
    std::error_code ec;
    return fs::is_regular_file(*full, ec);
}

// The order matters: data is flushed before the rename, so the target name does not come to point
// at contents that may not have reached the disk. Until the rename succeeds each failure leaves
// the target untouched, which is what the message from failed() promises; after it, problems are
// only logged.
Status Files::write_user_text(std::string_view path, std::string_view text) const {
    auto full = resolve(Root::User, path);
    if (!full) return fail(full.error());
    const fs::path& target = *full;
    const std::string name = target.string();
    auto failed = [&](const std::string& what, int err) {
        return fail("files: " + name + ": " + what + ": " + errno_text(err) +
                    "; the old file is unchanged");
    };
    // Injected faults look like a disk error at that step.
    auto injected = [this](WriteStep step) {
        // Sets errno as a failed system call would, so the callers below read it the same way for
        // real and injected faults.
        if (fault_ != step) return false;
        errno = EIO;
        return true;
    };

    const fs::path dir = target.parent_path();
    std::error_code ec;
    if (injected(WriteStep::CreateFolder)) {
        ec = std::make_error_code(std::errc::io_error);
    } else {
        fs::create_directories(dir, ec);
    }
    if (ec) {
        return fail("files: " + name + ": cannot create folder " + dir.string() + ": " +
                    ec.message() + "; the old file is unchanged");
    }

    // Same folder as the target, so the rename cannot cross file systems.
    static std::atomic<unsigned> counter{0};
    // The process id separates processes and the counter separates writes within one. The first
    // write of "save.json" by process 4321 uses ".save.json.tmp-4321-0". remove_stale_temporaries
    // parses this form, so change both together.
    const fs::path temp = dir / ("." + target.filename().string() + ".tmp-" +
                                 std::to_string(::getpid()) + "-" + std::to_string(counter++));
    const std::string temp_name = temp.string();

    // O_EXCL refuses a name that already exists, so this write cannot land in another writer's
    // temporary file.
    const int fd = injected(WriteStep::CreateTemp)
                       ? -1
                       : ::open(temp_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return failed("cannot create temporary file " + temp_name, errno);

    // Pass close_fd only while fd is still open: closing it twice could hit a descriptor another
    // thread has just been given. err is taken by value because close and unlink may change errno.
    auto abandon = [&](const std::string& what, int err, bool close_fd) {
        if (close_fd) ::close(fd);
        ::unlink(temp_name.c_str());
        return failed(what, err);
    };

    const char* p = text.data();
    std::size_t left = text.size();
    if (injected(WriteStep::Write)) return abandon("write failed", errno, true);
    // write may accept only part of the data, so p and left move on by what was taken. Empty text
    // skips the loop and gives an empty file.
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return abandon("write failed", errno, true);
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (injected(WriteStep::Sync) || ::fsync(fd) != 0)
        return abandon("flush to disk failed", errno, true);
    // Linux closes the descriptor even when close reports an error: never retry.
    if (injected(WriteStep::Close)) {
        // An injected fault still closes the real descriptor, so a test run does not leak it.
        const int err = errno;
        ::close(fd);
        return abandon("close failed", err, false);
    }
    if (::close(fd) != 0) return abandon("close failed", errno, false);
    if (injected(WriteStep::Rename) || ::rename(temp_name.c_str(), name.c_str()) != 0)
        return abandon("cannot replace the file", errno, false);

    // Make the rename itself durable. The new file is already in place, so a
    // failure here is only worth a warning.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0 || ::fsync(dfd) != 0)
        log_warning("files: " + dir.string() + ": cannot flush the folder: " + errno_text(errno));
    if (dfd >= 0) ::close(dfd);
    return {};
}

int Files::remove_stale_temporaries(std::string_view path) const {
    auto full = resolve(Root::User, path);
    if (!full) return 0;
    const fs::path dir = full->parent_path();
    const std::string prefix = "." + full->filename().string() + ".tmp-";
    int removed = 0;
    std::error_code ec;
    // A folder that cannot be opened sets ec and ends the loop at once, giving 0.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        // ".<file>.tmp-<pid>-<n>", as write_user_text names them
        const std::string rest = name.substr(prefix.size());
        const auto dash = rest.find('-');
        auto all_digits = [](std::string_view t) {
            return !t.empty() && t.size() < 12 &&
                   std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
        };
        // "4321-0" splits into "4321" and "0". Since the split is at the first dash, a second dash
        // fails the digit test and the file is left alone.
        if (dash == std::string::npos || !all_digits(rest.substr(0, dash)) ||
            !all_digits(rest.substr(dash + 1)))
            continue;
        const long pid = std::stol(rest.substr(0, dash));
        // A writer still running (or one we may not signal) keeps its file.
        if (pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
            continue;
        std::error_code rm;
        if (it->is_regular_file(rm) && fs::remove(it->path(), rm)) ++removed;
    }
    if (removed > 0)
        log_info("files: removed " + std::to_string(removed) +
                 " temporary file(s) of interrupted writes of " + full->string());
    return removed;
}

Status Files::remove_user_file(std::string_view path) const {
    auto full = resolve(Root::User, path);
    if (!full) return fail(full.error());
    std::error_code ec;
    // Looks at a link itself, not its target, so a link to a folder is removed as a link and the
    // folder stays.
    const fs::file_status st = fs::symlink_status(*full, ec);
    if (!fs::exists(st)) return {};
    if (fs::is_directory(st))
        return fail("files: " + full->string() + ": is a folder, not removed");
    // Comes after the checks above, so removing an absent file succeeds even with this fault set.
    if (fault_ == WriteStep::Remove)
        return fail("files: " + full->string() + ": cannot remove: " + errno_text(EROFS));
    // remove returns false without an error when the file vanished since the check, and that
    // counts as success.
    if (!fs::remove(*full, ec) && ec)
        return fail("files: " + full->string() + ": cannot remove: " + ec.message());
    return {};
}

}  // namespace engine
