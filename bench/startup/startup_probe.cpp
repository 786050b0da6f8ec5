// Measures how long programs take from exec to their first painted window, and their peak
// resident memory, on the X server of $DISPLAY (run it under Xvfb with no window manager).
//
//   startup_probe RUNS PROGRAM...
//
// Runs each PROGRAM RUNS times, alternating between them so that drift of the machine touches
// all alike, after one discarded warm-up run each, and prints the medians and each program's
// ratios to the first one.
//
// "Painted" is seen from outside, without help from the program: the root window's pixels
// are polled at two points of the designed window until the inside of the first edit box shows
// its white and the window face beside the heading is no longer black. The server runs with a
// black root (-br) and Qt leaves a new window's background unset, so what shows there before the
// program draws is the black root.
// The time of the MapNotify of its first top-level window is reported beside it. Peak memory is
// VmHWM from /proc/PID/status, read after the window has been idle for a moment, just before it
// is closed with WM_DELETE_WINDOW; the program must then exit with status 0.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The designed window's place on the screen and the two probe points in its client area.
constexpr int windowLeft = 221, windowTop = 168;
constexpr int faceX = 300, faceY = 20;  // right of the heading, left of nothing
constexpr int editX = 300, editY = 50;  // inside Edit1, right of any text
constexpr unsigned long white = 0xFFFFFF, black = 0;

struct Sample {
    double mapMs = 0, paintMs = 0, peakMiB = 0;
};

struct Measured {
    std::string program;
    std::vector<Sample> samples;
};

unsigned long pixelAt(Display* display, int x, int y) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

double peakResidentMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;  // given in kB
    return 0;
}

void askToClose(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::optional<Sample> runOnce(Display* display, const std::string& program) {
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);  // forget earlier runs' events

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    Sample sample;
    Window window = 0;
    bool painted = false;
    while (!painted) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && window == 0 && event.xmap.event == root) {
                window = event.xmap.window;
                sample.mapMs = msSince(start);
            }
        }
        painted = window != 0 && pixelAt(display, windowLeft + editX, windowTop + editY) == white &&
                  pixelAt(display, windowLeft + faceX, windowTop + faceY) != black;
        if (!painted) {
            if (msSince(start) > 20000 || waitpid(pid, nullptr, WNOHANG) == pid) {
                std::fprintf(stderr, "startup_probe: %s showed no painted window\n",
                             program.c_str());
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    sample.paintMs = msSince(start);

    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sample.peakMiB = peakResidentMiB(pid);
    askToClose(display, window);
    int status = 0;
    waitpid(pid, &status, 0);
    XSelectInput(display, root, NoEventMask);
    // The next run must start from the black root again.
    while (pixelAt(display, windowLeft + editX, windowTop + editY) != black)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "startup_probe: %s did not exit with status 0\n", program.c_str());
        return std::nullopt;
    }
    return sample;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <typename Field>
double medianOf(const Measured& measured, Field field) {
    std::vector<double> values;
    for (const Sample& sample : measured.samples) values.push_back(sample.*field);
    return median(values);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM...\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr || runs < 1) {
        std::fprintf(stderr, "startup_probe: no display, or no runs\n");
        return 2;
    }
    std::vector<Measured> results;
    for (int i = 2; i < argc; ++i) results.push_back({argv[i], {}});

    for (Measured& measured : results)
        if (!runOnce(display, measured.program)) return 1;
    for (int run = 0; run < runs; ++run)
        for (Measured& measured : results) {
            const std::optional<Sample> sample = runOnce(display, measured.program);
            if (!sample) return 1;
            measured.samples.push_back(*sample);
        }

    const Measured& base = results.front();
    const double basePaint = medianOf(base, &Sample::paintMs);
    const double basePeak = medianOf(base, &Sample::peakMiB);
    std::printf("%-40s %9s %9s %9s %8s %8s\n", "program (median of runs)", "map ms", "paint ms",
                "peak MiB", "paint x", "peak x");
    for (const Measured& measured : results) {
        const double map = medianOf(measured, &Sample::mapMs);
        const double paint = medianOf(measured, &Sample::paintMs);
        const double peak = medianOf(measured, &Sample::peakMiB);
        std::printf("%-40s %9.1f %9.1f %9.1f %8.3f %8.3f\n", measured.program.c_str(), map, paint,
                    peak, paint / basePaint, peak / basePeak);
    }
    XCloseDisplay(display);
    return 0;
}
