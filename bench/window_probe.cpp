// Times a program's window from outside the program, as a user sees it, on
// an X display (Xvfb):
//   savorin-bench-window [--settle-ms N] [--timeout-ms N] [--no-settle] -- PROGRAM ARGS...
// Prints one "name: value" line each:
//   mapped_ms     process start until its first top-level window is mapped
//   settled_ms    process start until the window's picture last changed before
//                 it stayed the same for --settle-ms (what the program shows
//                 once it is done: for Savorin, the tree complete)
//   max_ping_ms   the longest the program took to answer the window manager's
//                 ping (_NET_WM_PING) between mapping and settling: whether
//                 the window answers input all the while
//   rss_mb        resident memory a second after settling; hwm_mb its peak
// --no-settle skips the picture (for programs with a blinking cursor) and
// reads the memory two seconds after mapping.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double ms_between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

std::optional<long> window_pid(Display* d, Window w, Atom pid_atom) {
  Atom type;
  int format;
  unsigned long items, after;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                         &data) != Success ||
      !data) {
    return std::nullopt;
  }
  std::optional<long> pid;
  if (items == 1 && format == 32) pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
  XFree(data);
  return pid;
}

bool speaks_ping(Display* d, Window w, Atom ping) {
  Atom* protocols = nullptr;
  int count = 0;
  bool yes = false;
  if (XGetWMProtocols(d, w, &protocols, &count)) {
    for (int i = 0; i < count; ++i) yes = yes || protocols[i] == ping;
    XFree(protocols);
  }
  return yes;
}

// A fingerprint of what the window shows.
std::optional<std::uint64_t> picture(Display* d, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return std::nullopt;
  XImage* img = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (!img) return std::nullopt;
  std::uint64_t h = 1469598103934665603ULL;
  const std::size_t bytes = static_cast<std::size_t>(img->bytes_per_line) * img->height;
  for (std::size_t i = 0; i < bytes; ++i) {
    h = (h ^ static_cast<unsigned char>(img->data[i])) * 1099511628211ULL;
  }
  XDestroyImage(img);
  return h;
}

std::string status_field(pid_t pid, const char* key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key, 0) == 0) {
      const long kb = std::strtol(line.c_str() + std::strlen(key), nullptr, 10);
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.1f", kb / 1024.0);
      return buf;
    }
  }
  return "n/a";
}

int ignore_errors(Display*, XErrorEvent*) {
  return 0;  // a window that went away while being looked at
}

}  // namespace

int main(int argc, char** argv) {
  int settle_ms = 1500, timeout_ms = 60000;
  bool settle = true;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (std::strcmp(argv[i], "--settle-ms") == 0 && i + 1 < argc) {
      settle_ms = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--timeout-ms") == 0 && i + 1 < argc) {
      timeout_ms = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--no-settle") == 0) {
      settle = false;
    }
  }
  if (i + 1 >= argc) {
    std::fprintf(stderr,
                 "usage: savorin-bench-window [--settle-ms N] [--timeout-ms N] [--no-settle] -- "
                 "PROGRAM ARGS...\n");
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "savorin-bench-window: no X display\n");
    return 1;
  }
  XSetErrorHandler(ignore_errors);
  const Window root = DefaultRootWindow(d);
  const Atom pid_atom = XInternAtom(d, "_NET_WM_PID", False);
  const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
  const Atom ping = XInternAtom(d, "_NET_WM_PING", False);
  // Mapped windows show as substructure events; the answer to a ping comes
  // as a structure event of the root window.
  XSelectInput(d, root, SubstructureNotifyMask | StructureNotifyMask);
  XSync(d, False);

  const auto t0 = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();
    execvp(argv[i + 1], argv + i + 1);
    _exit(127);
  }
  auto finish = [&](int code) {
    kill(pid, SIGTERM);
    for (int k = 0; k < 200 && waitpid(pid, nullptr, WNOHANG) == 0; ++k) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(d);
    return code;
  };
  const auto deadline = t0 + std::chrono::milliseconds(timeout_ms);
  auto wait_event = [&](int ms) {
    if (XPending(d)) return true;
    pollfd p{ConnectionNumber(d), POLLIN, 0};
    return poll(&p, 1, ms) > 0;
  };

  // Until the program maps a window of its own.
  Window w = 0;
  Clock::time_point mapped;
  while (!w) {
    if (Clock::now() > deadline || waitpid(pid, nullptr, WNOHANG) == pid) {
      std::printf("mapped_ms: n/a\n");
      return finish(1);
    }
    if (!wait_event(20)) continue;
    XEvent e;
    XNextEvent(d, &e);
    if (e.type != MapNotify || e.xmap.override_redirect) continue;
    const auto owner = window_pid(d, e.xmap.window, pid_atom);
    if (owner && *owner == pid) {
      w = e.xmap.window;
      mapped = Clock::now();
    }
  }
  std::printf("mapped_ms: %.1f\n", ms_between(t0, mapped));
  std::fflush(stdout);

  if (!settle) {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    std::printf("rss_mb: %s\nhwm_mb: %s\n", status_field(pid, "VmRSS:").c_str(),
                status_field(pid, "VmHWM:").c_str());
    std::fflush(stdout);
    return finish(0);
  }

  // Until the picture has not changed for settle_ms, pinging all the while.
  const bool pings = speaks_ping(d, w, ping);
  double max_ping = 0;
  bool waiting = false;  // for the answer to the ping sent at ping_sent
  Clock::time_point ping_sent;
  long ping_serial = 0;
  std::optional<std::uint64_t> last;
  Clock::time_point changed = mapped;
  while (Clock::now() < deadline) {
    const auto now = Clock::now();
    if (pings && !waiting) {
      XEvent ev{};
      ev.xclient.type = ClientMessage;
      ev.xclient.window = w;
      ev.xclient.message_type = protocols;
      ev.xclient.format = 32;
      ev.xclient.data.l[0] = static_cast<long>(ping);
      ev.xclient.data.l[1] = ++ping_serial;
      ev.xclient.data.l[2] = static_cast<long>(w);
      XSendEvent(d, w, False, NoEventMask, &ev);
      XFlush(d);
      ping_sent = now;
      waiting = true;
    }
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type == ClientMessage && static_cast<Atom>(e.xclient.data.l[0]) == ping &&
          e.xclient.data.l[1] == ping_serial && waiting) {
        max_ping = std::max(max_ping, ms_between(ping_sent, Clock::now()));
        waiting = false;
      }
    }
    if (waiting) max_ping = std::max(max_ping, ms_between(ping_sent, Clock::now()));
    const auto p = picture(d, w);
    if (p && p != last) {
      last = p;
      changed = Clock::now();
    }
    if (ms_between(changed, Clock::now()) >= settle_ms && !waiting) break;
    wait_event(10);
  }
  std::printf("settled_ms: %.1f\n", ms_between(t0, changed));
  if (pings) std::printf("max_ping_ms: %.1f\n", max_ping);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  std::printf("rss_mb: %s\nhwm_mb: %s\n", status_field(pid, "VmRSS:").c_str(),
              status_field(pid, "VmHWM:").c_str());
  std::fflush(stdout);
  return finish(0);
}
