// Starts programs in turn, several rounds, and times each start from just
// before the spawn to
//   - each "ZENTORA_BENCH_MARK <name> <steady-clock ns>" line on its stderr
//     (the start-up harness and the reference write them at their first
//     paints), and
//   - with --x11, the first ordinary top-level window mapped on $DISPLAY
//     (for programs that write no marks, the peers).
// A program is stopped at its first mapped window when it writes no marks,
// otherwise it quits by itself. Peak RSS comes from wait4 of the child.
//
// Usage: zentora_startup_runner [--x11] [--runs N] [--timeout S]
//                               NAME=marks|map=COMMAND [ARGS...] -- ...
// Output: one line per figure: NAME <tab> RUN <tab> METRIC <tab> VALUE
//   metrics: about_ms, main_ms (marks), map_ms, maxrss_kb, failed

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Program {
    std::string name;
    bool marks = false;  // writes marks and quits by itself
    std::vector<std::string> argv;
};

long long NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Emit(const std::string& name, int run, const char* metric, double value)
{
    std::printf("%s\t%d\t%s\t%.3f\n", name.c_str(), run, metric, value);
    std::fflush(stdout);
}

class MapWatch {
public:
    bool Open()
    {
        conn_ = xcb_connect(nullptr, nullptr);
        if (!conn_ || xcb_connection_has_error(conn_)) return false;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(conn_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(conn_);
        return true;
    }
    int Fd() const { return conn_ ? xcb_get_file_descriptor(conn_) : -1; }
    // True when an ordinary top-level window was mapped among the pending events.
    bool DrainMapped()
    {
        bool mapped = false;
        while (xcb_generic_event_t* ev = xcb_poll_for_event(conn_)) {
            if ((ev->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                auto* m = reinterpret_cast<xcb_map_notify_event_t*>(ev);
                if (m->event == root_ && !m->override_redirect) mapped = true;
            }
            std::free(ev);
        }
        return mapped;
    }

private:
    xcb_connection_t* conn_ = nullptr;
    xcb_window_t root_ = 0;
};

void RunOnce(const Program& p, int run, MapWatch* watch, double timeoutSeconds)
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);

    std::vector<char*> args;
    for (const std::string& a : p.argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    if (watch) watch->DrainMapped();  // leftovers of the previous program
    const long long t0 = NowNs();
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
    close(pipeFds[1]);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", args[0], std::strerror(rc));
        close(pipeFds[0]);
        Emit(p.name, run, "failed", 1);
        return;
    }

    std::string pending;
    bool eof = false, mapped = false, killed = false;
    const long long deadline = t0 + static_cast<long long>(timeoutSeconds * 1e9);
    auto stop = [&] {
        if (!killed) kill(-pid, SIGKILL);
        killed = true;
    };
    while (!eof) {
        pollfd fds[2] = {{pipeFds[0], POLLIN, 0}, {watch ? watch->Fd() : -1, POLLIN, 0}};
        const long long left = deadline - NowNs();
        if (left <= 0) {
            std::fprintf(stderr, "%s: run %d timed out\n", p.name.c_str(), run);
            Emit(p.name, run, "failed", 1);
            stop();
            break;
        }
        poll(fds, watch ? 2 : 1, static_cast<int>(left / 1000000 + 1));
        if (watch && (fds[1].revents & POLLIN) && !mapped && watch->DrainMapped()) {
            mapped = true;
            Emit(p.name, run, "map_ms", (NowNs() - t0) / 1e6);
            if (!p.marks) {  // a peer: its start is over at its first window
                stop();
                break;
            }
        }
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            char buf[4096];
            const ssize_t n = read(pipeFds[0], buf, sizeof buf);
            if (n <= 0) {
                eof = true;
                break;
            }
            pending.append(buf, static_cast<std::size_t>(n));
            std::size_t nl;
            while ((nl = pending.find('\n')) != std::string::npos) {
                const std::string line = pending.substr(0, nl);
                pending.erase(0, nl + 1);
                std::istringstream in(line);
                std::string tag, mark;
                long long at = 0;
                if (in >> tag >> mark >> at && tag == "ZENTORA_BENCH_MARK")
                    Emit(p.name, run, (mark + "_ms").c_str(), (at - t0) / 1e6);
            }
        }
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    // Children that keep the pipe open after the program quit (daemons of
    // the peers) would hold eof back; the wait is on the program itself.
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (!killed) kill(-pid, SIGKILL);  // whatever it left behind
    Emit(p.name, run, "maxrss_kb", static_cast<double>(usage.ru_maxrss));
    if (!killed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) Emit(p.name, run, "failed", 1);
}

}  // namespace

int main(int argc, char** argv)
{
    bool x11 = false;
    int runs = 7;
    double timeout = 30;
    std::vector<Program> programs;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--x11")
            x11 = true;
        else if (a == "--runs" && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (a == "--timeout" && i + 1 < argc)
            timeout = std::atof(argv[++i]);
        else
            break;
    }
    // NAME=marks|map=COMMAND ARGS... separated by "--"
    while (i < argc) {
        const std::string head = argv[i++];
        const std::size_t eq1 = head.find('='), eq2 = head.find('=', eq1 + 1);
        if (eq1 == std::string::npos || eq2 == std::string::npos) {
            std::fprintf(stderr, "bad program entry: %s\n", head.c_str());
            return 2;
        }
        Program p;
        p.name = head.substr(0, eq1);
        p.marks = head.substr(eq1 + 1, eq2 - eq1 - 1) == "marks";
        p.argv.push_back(head.substr(eq2 + 1));
        while (i < argc && std::strcmp(argv[i], "--") != 0) p.argv.push_back(argv[i++]);
        if (i < argc) ++i;
        programs.push_back(p);
    }
    if (programs.empty()) {
        std::fprintf(stderr, "no programs\n");
        return 2;
    }

    MapWatch watch;
    if (x11 && !watch.Open()) {
        std::fprintf(stderr, "cannot connect to the X display\n");
        return 2;
    }
    // One untimed start of each first, to have the files in the page cache;
    // then the rounds, the programs interleaved so drift hits all alike.
    for (const Program& p : programs) RunOnce(p, 0, x11 ? &watch : nullptr, timeout);
    for (int r = 1; r <= runs; ++r)
        for (const Program& p : programs) RunOnce(p, r, x11 ? &watch : nullptr, timeout);
    return 0;
}
