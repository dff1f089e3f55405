// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Start-up benchmark: runs each given program several times, alternating, and for each run takes
// the time from exec until its first top-level window shows painted pixels, and the process's
// private memory (RssAnon) at that moment. Prints the medians. Run it on an X server whose root
// window is black (Xvfb -br), so an unpainted window reads black.
//
// usage: startup_bench RUNS NAME=COMMAND [NAME=COMMAND ...]   (COMMAND split on spaces)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tools/X11Windows.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
    std::string name;
    std::vector<std::string> argv;
    std::vector<double> milliseconds;
    std::vector<double> rssAnonKiB;
};

pid_t launch(const std::vector<std::string>& argv)
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

double rssAnonKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("RssAnon:", 0) == 0)
            return std::stod(line.substr(8));
    }
    return -1;
}

// A mapped child of the root window whose pixels are no longer all black.
bool painted(Display* display)
{
    for (const Window window : viewableTopLevels(display, 49)) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(display, window, &a))
            continue;
        // A strip across the window's middle: tiles, gaps and background all show there.
        XImage* strip = XGetImage(display, window, 0, a.height / 2, static_cast<unsigned>(a.width), 1, AllPlanes, ZPixmap);
        if (!strip)
            continue;
        int lit = 0;
        for (int x = 0; x < a.width; ++x)
            lit += (XGetPixel(strip, x, 0) & 0xffffff) != 0;
        XDestroyImage(strip);
        if (lit > a.width / 2)
            return true;
    }
    return false;
}

bool measure(Display* display, Program& program)
{
    const auto start = Clock::now();
    const pid_t pid = launch(program.argv);
    const auto deadline = start + std::chrono::seconds(20);
    bool done = false;
    while (Clock::now() < deadline) {
        if (painted(display)) {
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            program.milliseconds.push_back(ms);
            program.rssAnonKiB.push_back(rssAnonKiB(pid));
            done = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    // Let the server forget the window before the next run.
    while (painted(display))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fputs("usage: startup_bench RUNS NAME=COMMAND [NAME=COMMAND ...]\n", stderr);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<Program> programs;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto eq = argument.find('=');
        Program program{argument.substr(0, eq), {}, {}, {}};
        std::istringstream words(argument.substr(eq + 1));
        for (std::string word; words >> word;)
            program.argv.push_back(word);
        programs.push_back(program);
    }
    Display* display = XOpenDisplay(nullptr);
    // A window may go away while it is being looked at (Wine makes and drops helper windows
    // during start-up); that is no reason to stop measuring.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    if (!display) {
        std::fputs("startup_bench: cannot open the display\n", stderr);
        return 1;
    }
    for (Program& program : programs) // one unmeasured run each warms the file cache
        measure(display, program), program.milliseconds.clear(), program.rssAnonKiB.clear();
    for (int run = 0; run < runs; ++run)
        for (Program& program : programs)
            if (!measure(display, program))
                std::fprintf(stderr, "startup_bench: %s showed no painted window\n", program.name.c_str());

    std::printf("%-12s %6s %14s %14s\n", "program", "runs", "to paint (ms)", "RssAnon (KiB)");
    for (const Program& program : programs)
        std::printf("%-12s %6zu %14.1f %14.0f\n", program.name.c_str(), program.milliseconds.size(),
                    median(program.milliseconds), median(program.rssAnonKiB));
    // The programs in pairs, each beside the one after it.
    for (std::size_t i = 0; i + 1 < programs.size(); i += 2) {
        const Program& first = programs[i];
        const Program& second = programs[i + 1];
        if (first.milliseconds.empty() || second.milliseconds.empty())
            continue;
        std::printf("%s / %s: time %.3f x, RssAnon %+.0f KiB\n", first.name.c_str(), second.name.c_str(),
                    median(first.milliseconds) / median(second.milliseconds),
                    median(first.rssAnonKiB) - median(second.rssAnonKiB));
    }
    XCloseDisplay(display);
    return 0;
}
