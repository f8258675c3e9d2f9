// Start-up as a user sees it: from exec to the first window mapped on a private Xvfb display,
// the page faults taken by then, and the resident memory 3 s after start. Run beside galculator,
// when it is installed, in the same loop (one start of each in turn), so that the ratio of the
// medians does not move with the machine's load.
//   startup_bench [runs]        (15 by default; needs Xvfb)
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>
#include <tuple>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

struct Start {
    double ms = 0;
    long faults = 0;
    double cpu_ms = 0;  // all threads' time on a processor by the first map: the load does not move it
};

double cpu_ms_of(pid_t pid) {
    double ns = 0;
    std::error_code ec;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream f(task.path() / "schedstat");
        double run = 0;
        if (f >> run) ns += run;
    }
    return ns / 1e6;
}

long field_of_stat(pid_t pid, int index) {  // 1-based fields of /proc/pid/stat
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(f)), {});
    const auto close = all.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(all.substr(close + 2));
    std::string tok;
    for (int i = 3; rest >> tok; ++i) {
        if (i == index) {
            long v = -1;
            std::from_chars(tok.data(), tok.data() + tok.size(), v);
            return v;
        }
    }
    return -1;
}

double rss_mib(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(f, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            const char* p = line.c_str() + 6;
            while (*p == ' ' || *p == '\t') ++p;
            long kb = 0;
            std::from_chars(p, line.c_str() + line.size(), kb);
            return kb / 1024.0;
        }
    }
    return -1;
}

pid_t launch(const std::string& program, const std::string& display, const std::string& home) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_DATA_HOME");  // the user's files go under the private home
        unsetenv("QT_QPA_PLATFORM");
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 1);
        dup2(null, 2);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Waits for the first top-level window to map; false after 20 s.
bool wait_for_map(Display* dpy) {
    const int fd = ConnectionNumber(dpy);
    const auto limit = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < limit) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == MapNotify && !e.xmap.override_redirect) return true;
        }
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        timeval tv{0, 100000};
        select(fd + 1, &set, nullptr, nullptr, &tv);
    }
    return false;
}

std::optional<Start> one_start(Display* dpy, const std::string& program, const std::string& display,
                               const std::string& home, double* rss_after_3s) {
    XSync(dpy, True);  // forget the events of the previous run
    const auto t0 = Clock::now();
    const pid_t pid = launch(program, display, home);
    const bool mapped = wait_for_map(dpy);
    Start s;
    s.ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    s.faults = field_of_stat(pid, 10) + field_of_stat(pid, 12);
    s.cpu_ms = cpu_ms_of(pid);
    if (mapped && rss_after_3s) {
        const auto at = t0 + std::chrono::seconds(3);
        while (Clock::now() < at) usleep(20000);
        *rss_after_3s = rss_mib(pid);
    }
    stop(pid);
    if (!mapped) return std::nullopt;
    return s;
}

// A private session bus, as a desktop session has: without one every start of a Qt or GTK
// program tries to launch a bus of its own for the accessibility bridge. The bus's pid, or -1.
// Starts a server that writes one line (its address) to a pipe once it is ready; `args`
// names that pipe's descriptor. Its pid and the line, or a pid of -1.
std::pair<pid_t, std::string> start_server(const std::function<std::vector<std::string>(int fd)>& args) {
    int fds[2];
    if (pipe(fds) != 0) return {-1, {}};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<std::string> a = args(fds[1]);
        std::vector<char*> argv;
        for (std::string& s : a) argv.push_back(s.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    char buf[512] = {};
    const ssize_t got = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    if (got <= 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return {-1, {}};
    }
    return {pid, std::string(buf, std::strcspn(buf, "\n"))};
}

// A private session bus, as a desktop session has: without one every start of a Qt or GTK
// program tries to launch a bus of its own for the accessibility bridge. The bus's pid, or -1.
pid_t start_session_bus(const std::string& dbus_daemon) {
    if (dbus_daemon.empty()) return -1;
    const auto [pid, address] = start_server([&](int fd) {
        return std::vector<std::string>{dbus_daemon, "--session", "--nofork", "--print-address=" + std::to_string(fd)};
    });
    if (pid > 0) setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    return pid;
}

template <class T>
T median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string find_in_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin");
    for (std::string d; std::getline(dirs, d, ':');)
        if (access((d + "/" + name).c_str(), X_OK) == 0) return d + "/" + name;
    return {};
}
}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    const std::string tabulor = (fs::canonical("/proc/self/exe").parent_path() / "tabulor").string();
    const std::string galculator = find_in_path("galculator");

    // A private X server; it writes its display number to the pipe once it is ready. Two
    // servers starting at once may pick the same number: then the loser goes and we try again.
    pid_t xvfb = -1;
    std::string display;
    Display* dpy = nullptr;
    for (int attempt = 0; attempt < 3 && !dpy; ++attempt) {
        if (xvfb > 0) {
            kill(xvfb, SIGTERM);
            waitpid(xvfb, nullptr, 0);
        }
        std::string number;
        std::tie(xvfb, number) = start_server([](int fd) {
            return std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fd), "-screen", "0", "1366x768x24",
                                            "-nolisten", "tcp"};
        });
        if (xvfb <= 0) continue;
        display = ":" + number;
        dpy = XOpenDisplay(display.c_str());
    }
    if (!dpy) {
        std::fprintf(stderr, "startup_bench: no private Xvfb display (install the xvfb package)\n");
        if (xvfb > 0) kill(xvfb, SIGTERM);
        return 1;
    }
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);

    char home_template[] = "/tmp/startup_bench_XXXXXX";
    const std::string home = mkdtemp(home_template);
    // The rest of a desktop session: a runtime folder and a session bus.
    const std::string runtime = home + "/runtime";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    const pid_t bus = start_session_bus(find_in_path("dbus-daemon"));

    std::vector<double> t_ms, g_ms;
    std::vector<long> t_faults, g_faults;
    std::vector<double> t_rss, g_rss, t_cpu, g_cpu;
    // One warm-up start of each, so that both read their files from the page cache.
    one_start(dpy, tabulor, display, home, nullptr);
    if (!galculator.empty()) one_start(dpy, galculator, display, home, nullptr);
    bool ok = true;
    for (int i = 0; i < runs && ok; ++i) {
        double rss = 0;
        const bool measure_rss = i < 3;
        auto t = one_start(dpy, tabulor, display, home, measure_rss ? &rss : nullptr);
        if (!t) { std::fprintf(stderr, "startup_bench: tabulor showed no window\n"); ok = false; break; }
        t_ms.push_back(t->ms);
        t_faults.push_back(t->faults);
        t_cpu.push_back(t->cpu_ms);
        if (measure_rss) t_rss.push_back(rss);
        if (galculator.empty()) continue;
        auto g = one_start(dpy, galculator, display, home, measure_rss ? &rss : nullptr);
        if (!g) { std::fprintf(stderr, "startup_bench: galculator showed no window\n"); ok = false; break; }
        g_ms.push_back(g->ms);
        g_faults.push_back(g->faults);
        g_cpu.push_back(g->cpu_ms);
        if (measure_rss) g_rss.push_back(rss);
    }
    XCloseDisplay(dpy);
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    if (bus > 0) {
        kill(bus, SIGTERM);
        waitpid(bus, nullptr, 0);
    }
    fs::remove_all(home);
    if (!ok) return 1;

    std::printf("session_bus: %s\n", bus > 0 ? "private dbus-daemon" : "none (install dbus-daemon to start as on a desktop)");

    std::printf("startup_tabulor_median: %.1f ms (%d starts)\n", median(t_ms), runs);
    std::printf("startup_tabulor_cpu_median: %.1f ms on a processor by the first window\n", median(t_cpu));
    std::printf("startup_tabulor_page_faults_median: %ld faults (goal at most 2500)\n", median(t_faults));
    std::printf("rss_tabulor_3s_after_start: %.1f MiB (goal at most 38)\n", median(t_rss));
    if (galculator.empty()) {
        std::printf("startup_galculator: not installed (apt-get install galculator to compare)\n");
        return 0;
    }
    std::printf("startup_galculator_median: %.1f ms\n", median(g_ms));
    std::printf("startup_galculator_cpu_median: %.1f ms on a processor by the first window\n", median(g_cpu));
    std::printf("startup_galculator_page_faults_median: %ld faults\n", median(g_faults));
    std::printf("rss_galculator_3s_after_start: %.1f MiB\n", median(g_rss));
    std::printf("startup_tabulor_vs_galculator: %.2f ratio (goal at most 0.75)\n", median(t_ms) / median(g_ms));
    std::printf("startup_tabulor_vs_galculator_cpu: %.2f ratio\n", median(t_cpu) / median(g_cpu));
    return 0;
}
