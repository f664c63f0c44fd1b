// Measures one start of a contender from outside: starts the command, polls the X
// screen for the marker its start page paints (a small square of one rare colour),
// and once it is there waits REST_MS and reads the contender's whole process tree:
// distinct physical pages (each page counted once, however many processes map it),
// PSS, processor time, processes and threads. Then ends the tree and prints one JSON
// line. Needs root for the page frame numbers in /proc/PID/pagemap.
//
// Usage: screen_probe RRGGBB TIMEOUT_MS REST_MS COMMAND [ARGUMENT...]
// Plain Xlib and no Qt, so that the probe loads nothing the contenders share.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/ipc.h>
#include <sys/prctl.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int pollIntervalMs = 5;
// The marker is 24 px square: sampling every 8th pixel both ways hits it at least 2 × 2
// times, even where the engine blends its edges with the page's.
constexpr int sampleStep = 8;
constexpr int samplesNeeded = 4;
constexpr int colourTolerance = 3;
constexpr int endGraceMs = 3000;

double nowMs(clockid_t clock = CLOCK_MONOTONIC)
{
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void sleepMs(int ms)
{
    timespec t{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&t, &t) == -1 && errno == EINTR) {
    }
}

// The fields of /proc/PID/stat after the command name, the state first; empty once gone.
std::vector<std::string> statFields(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(file, line);
    const auto close = line.rfind(')');
    if (close == std::string::npos)
        return {};
    std::istringstream rest(line.substr(close + 2));
    std::vector<std::string> fields;
    for (std::string field; rest >> field;)
        fields.push_back(field);
    return fields;
}

// Every process below the probe, zombies left out. The probe is their subreaper, so
// a process whose parent ended (a daemonised helper) stays in the tree.
std::vector<pid_t> processTree()
{
    std::vector<std::pair<pid_t, pid_t>> parents;
    if (DIR *proc = opendir("/proc")) {
        while (dirent *entry = readdir(proc)) {
            char *end = nullptr;
            const long pid = std::strtol(entry->d_name, &end, 10);
            if (*end != '\0' || pid <= 0)
                continue;
            const auto fields = statFields(pid_t(pid));
            if (fields.size() > 1 && fields[0] != "Z")
                parents.emplace_back(pid_t(pid), pid_t(std::stol(fields[1])));
        }
        closedir(proc);
    }
    std::vector<pid_t> tree{getpid()};
    for (bool grown = true; grown;) {
        grown = false;
        for (const auto &[pid, parent] : parents) {
            if (std::find(tree.begin(), tree.end(), parent) != tree.end()
                && std::find(tree.begin(), tree.end(), pid) == tree.end()) {
                tree.push_back(pid);
                grown = true;
            }
        }
    }
    tree.erase(tree.begin()); // not the probe itself
    return tree;
}

// User and system time of the tree, with what its members' ended children used.
double treeCpuMs(const std::vector<pid_t> &tree)
{
    double ticks = 0;
    for (pid_t pid : tree) {
        const auto fields = statFields(pid);
        // utime, stime, cutime, cstime: fields 14–17, the 12th to 15th after the name.
        for (int i = 11; i <= 14 && i < int(fields.size()); ++i)
            ticks += std::stod(fields[i]);
    }
    return ticks * 1000 / sysconf(_SC_CLK_TCK);
}

long treeThreads(const std::vector<pid_t> &tree)
{
    long threads = 0;
    for (pid_t pid : tree) {
        const auto fields = statFields(pid);
        if (fields.size() > 17) // num_threads, field 20
            threads += std::stol(fields[17]);
    }
    return threads;
}

double treePssKiB(const std::vector<pid_t> &tree)
{
    double total = 0;
    for (pid_t pid : tree) {
        std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
        for (std::string line; std::getline(rollup, line);) {
            if (line.rfind("Pss:", 0) == 0) {
                total += std::stod(line.substr(4));
                break;
            }
        }
    }
    return total;
}

struct Pages
{
    size_t bytes = 0;
    size_t fileOrSharedBytes = 0; // of them, file pages and shared anonymous ones
};

// Each resident or swapped page of the tree once: by frame number, or by swap slot.
Pages distinctPages(const std::vector<pid_t> &tree)
{
    constexpr uint64_t present = 1ULL << 63, swapped = 1ULL << 62, fileOrShared = 1ULL << 61;
    constexpr uint64_t frameMask = (1ULL << 55) - 1;
    const long pageSize = sysconf(_SC_PAGESIZE);
    std::vector<uint64_t> frames, fileOrSharedFrames;
    for (pid_t pid : tree) {
        const std::string folder = "/proc/" + std::to_string(pid);
        const int pagemap = open((folder + "/pagemap").c_str(), O_RDONLY);
        if (pagemap < 0)
            continue;
        // smaps rather than maps: the engines reserve terabytes of address space, and
        // only the areas with something resident or swapped need their entries read.
        std::ifstream smaps(folder + "/smaps");
        uint64_t start = 0, end = 0;
        std::vector<uint64_t> slice(65536);
        for (std::string line; std::getline(smaps, line);) {
            unsigned long long from = 0, to = 0;
            if (std::sscanf(line.c_str(), "%llx-%llx ", &from, &to) == 2) {
                start = from;
                end = to;
                continue;
            }
            long kib = 0;
            if (std::sscanf(line.c_str(), "Rss: %ld kB", &kib) != 1 || kib == 0)
                continue; // an area with nothing resident; one whose pages are all swapped out is missed
            // In slices: an area may span gigabytes with a few pages resident.
            for (uint64_t page = start / pageSize; page < end / pageSize; page += slice.size()) {
                const size_t count = std::min<uint64_t>(slice.size(), end / pageSize - page);
                const ssize_t read = pread(pagemap, slice.data(), count * 8, off_t(page * 8));
                for (ssize_t i = 0; i < read / 8; ++i) {
                    const uint64_t entry = slice[i];
                    if (entry & present) {
                        frames.push_back(entry & frameMask);
                        if (entry & fileOrShared)
                            fileOrSharedFrames.push_back(entry & frameMask);
                    } else if (entry & swapped) {
                        frames.push_back((entry & frameMask) | (1ULL << 60)); // apart from every frame number
                    }
                }
            }
        }
        close(pagemap);
    }
    auto countDistinct = [](std::vector<uint64_t> &list) {
        std::sort(list.begin(), list.end());
        return size_t(std::unique(list.begin(), list.end()) - list.begin());
    };
    const size_t distinct = countDistinct(frames);
    if (distinct > 0 && frames.front() == 0)
        std::fputs("screen_probe: page frame numbers read as 0; run as root\n", stderr);
    return {distinct * pageSize, countDistinct(fileOrSharedFrames) * pageSize};
}

// Ends every process of the tree: asked first, then killed; all reaped.
int endTree()
{
    for (int signal : {SIGTERM, SIGKILL}) {
        for (pid_t pid : processTree())
            kill(pid, signal);
        const double deadline = nowMs() + endGraceMs;
        while (nowMs() < deadline) {
            while (waitpid(-1, nullptr, WNOHANG) > 0) {
            }
            if (processTree().empty())
                return 0;
            sleepMs(20);
        }
    }
    return int(processTree().size());
}

// Grabs the whole screen and counts the sampled pixels of the marker's colour.
class ScreenPoller
{
public:
    ScreenPoller(Display *display, unsigned colour)
        : m_display(display)
        , m_red(colour >> 16 & 0xff)
        , m_green(colour >> 8 & 0xff)
        , m_blue(colour & 0xff)
    {
        const int screen = DefaultScreen(display);
        m_root = RootWindow(display, screen);
        m_width = DisplayWidth(display, screen);
        m_height = DisplayHeight(display, screen);
        m_image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap,
                                  nullptr, &m_shm, m_width, m_height);
        m_shm.shmid = shmget(IPC_PRIVATE, size_t(m_image->bytes_per_line) * m_height, IPC_CREAT | 0600);
        m_shm.shmaddr = m_image->data = static_cast<char *>(shmat(m_shm.shmid, nullptr, 0));
        m_shm.readOnly = False;
        XShmAttach(display, &m_shm);
        shmctl(m_shm.shmid, IPC_RMID, nullptr); // gone with the last detach
    }

    ~ScreenPoller()
    {
        XShmDetach(m_display, &m_shm);
        XDestroyImage(m_image);
        shmdt(m_shm.shmaddr);
    }

    bool markerShown()
    {
        XShmGetImage(m_display, m_root, m_image, 0, 0, AllPlanes);
        int hits = 0;
        for (int y = sampleStep / 2; y < m_height; y += sampleStep) {
            for (int x = sampleStep / 2; x < m_width; x += sampleStep) {
                const unsigned long pixel = XGetPixel(m_image, x, y);
                if (near(pixel >> 16 & 0xff, m_red) && near(pixel >> 8 & 0xff, m_green) && near(pixel & 0xff, m_blue)
                    && ++hits >= samplesNeeded)
                    return true;
            }
        }
        return false;
    }

private:
    static bool near(unsigned long a, unsigned b) { return std::abs(long(a) - long(b)) <= colourTolerance; }

    Display *m_display;
    unsigned m_red, m_green, m_blue;
    Window m_root{};
    int m_width = 0, m_height = 0;
    XShmSegmentInfo m_shm{};
    XImage *m_image = nullptr;
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 5) {
        std::fputs("usage: screen_probe RRGGBB TIMEOUT_MS REST_MS COMMAND [ARGUMENT...]\n", stderr);
        return 2;
    }
    const unsigned colour = unsigned(std::strtoul(argv[1], nullptr, 16));
    const double timeoutMs = std::atof(argv[2]);
    const int restMs = std::atoi(argv[3]);

    // A loaded X server now and then refuses a connection: a few tries, 100 ms apart.
    Display *display = XOpenDisplay(nullptr);
    for (int attempt = 1; !display && attempt < 10; ++attempt) {
        sleepMs(100);
        display = XOpenDisplay(nullptr);
    }
    if (!display) {
        std::puts(R"({"error": "no X display"})");
        return 1;
    }
    if (!XShmQueryExtension(display)) {
        std::puts(R"({"error": "the X display has no shared-memory images"})");
        return 1;
    }
    ScreenPoller screen(display, colour);
    // The last contender's window may take a moment to leave the screen.
    for (const double since = nowMs(); screen.markerShown(); sleepMs(pollIntervalMs)) {
        if (nowMs() - since > endGraceMs) {
            std::puts(R"({"error": "the marker is on screen before the start"})");
            return 1;
        }
    }
    prctl(PR_SET_CHILD_SUBREAPER, 1);

    const double started = nowMs();
    const double probeCpuBefore = nowMs(CLOCK_PROCESS_CPUTIME_ID);
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execvp(argv[4], argv + 4);
        _exit(127);
    }

    double paintedMs = -1;
    bool ended = false;
    while (nowMs() - started < timeoutMs) {
        if (screen.markerShown()) {
            paintedMs = nowMs() - started;
            break;
        }
        if (waitpid(child, nullptr, WNOHANG) == child) {
            ended = true;
            break;
        }
        sleepMs(pollIntervalMs);
    }
    const double probeCpuMs = nowMs(CLOCK_PROCESS_CPUTIME_ID) - probeCpuBefore;
    const double cpuToPaintMs = treeCpuMs(processTree());

    char report[1024];
    if (paintedMs < 0) {
        std::snprintf(report, sizeof report, R"({"error": "%s", "strays": %d})",
                      ended ? "the contender ended before its page was painted" : "no marker before the time-out",
                      endTree());
    } else {
        sleepMs(restMs);
        const auto tree = processTree();
        const double cpuAtRestMs = treeCpuMs(tree);
        const long threads = treeThreads(tree);
        const double pssKiB = treePssKiB(tree);
        const Pages pages = distinctPages(tree);
        const size_t processes = tree.size();
        const int strays = endTree();
        std::snprintf(report, sizeof report,
                      R"({"firstPaintMs": %.1f, "cpuToPaintMs": %.0f, "cpuAtRestMs": %.0f, "distinctMiB": %.2f, )"
                      R"("fileOrSharedMiB": %.2f, "pssMiB": %.2f, "processes": %zu, "threads": %ld, )"
                      R"("probeCpuMs": %.1f, "strays": %d})",
                      paintedMs, cpuToPaintMs, cpuAtRestMs, pages.bytes / 1048576.0,
                      pages.fileOrSharedBytes / 1048576.0, pssKiB / 1024, processes, threads, probeCpuMs, strays);
    }
    std::puts(report);
    return 0;
}
