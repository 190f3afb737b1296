/*
 * Starts a program on a target without waiting for it. The target is checked, the child's signals,
 * process group and standard input are prepared, the child is spawned, and a detached thread waits
 * for its end.
 */
#include "backend/link_opener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace platform::backend {

namespace {

// posix_spawn's attribute and file action objects, released on every path.
struct SpawnSetup {
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;
    // Set only once both objects exist, so the destructor never destroys one that was not
    // initialised. The constructor undoes a half-done setup itself.
    bool ready = false;

    SpawnSetup() {
        if (posix_spawnattr_init(&attributes) != 0) return;
        if (posix_spawn_file_actions_init(&actions) != 0) {
            posix_spawnattr_destroy(&attributes);
            return;
        }
        ready = true;
        // The calling thread may block signals, and the program may ignore some: the child
        // starts with none blocked and the usual ones at their defaults.
        sigset_t none, defaults;
        sigemptyset(&none);
        sigemptyset(&defaults);
        for (int s : {SIGINT, SIGTERM, SIGPIPE, SIGCHLD, SIGHUP}) sigaddset(&defaults, s);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        // Group 0 makes the child the leader of a new group whose id is its own process id.
        posix_spawnattr_setpgroup(&attributes, 0);
        posix_spawnattr_setflags(
            &attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
        // Descriptor 0 of the child reads end of file at once, so it cannot take input meant for
        // the program.
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    }
    ~SpawnSetup() {
        if (!ready) return;
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

void reap_when_done(pid_t child) {
    std::thread([child] {
        int status = 0;
        // Tries again only when a signal interrupted the wait; any other error ends the thread.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
}

} // namespace

bool acceptable_link_target(const std::string& target) {
    return !target.empty() && target.front() != '-';
}

std::optional<pid_t> spawn_opener(const std::string& target) {
    if (!acceptable_link_target(target)) return std::nullopt;
    SpawnSetup setup;
    if (!setup.ready) return std::nullopt;
    std::string program = "xdg-open";
    std::string argument = target;
    // posix_spawnp wants pointers to non-const characters, hence the writable copies.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), &setup.actions, &setup.attributes, argv, environ) !=
        0)
        return std::nullopt;
    reap_when_done(child);
    return child;
}

} // namespace platform::backend
