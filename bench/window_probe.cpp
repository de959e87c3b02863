// Times a program's window from outside the program, as a user sees it, on
// an X display (Xvfb):
//   savorin-bench-window [--settle-ms N] [--timeout-ms N] [--no-settle]
//                        [--title TEXT] [--ignore-rows TOP-BOTTOM]
//                        [--keys NAME XDOTOOL-ARGS]...
//                        -- PROGRAM ARGS...
// Prints one "name: value" line each:
//   mapped_ms     process start until its first top-level window is mapped
//                 (with --title, the first whose name holds TEXT)
//   settled_ms    process start until the window's picture last changed before
//                 it stayed the same for --settle-ms (what the program shows
//                 once it is done: for Savorin, the tree complete)
//   max_ping_ms   the longest the program took to answer the window manager's
//                 ping (_NET_WM_PING) between mapping and settling: whether
//                 the window answers input all the while
//   rss_mb        resident memory a second after settling; hwm_mb its peak
// --no-settle skips the picture (for programs with a blinking cursor) and
// reads the memory two seconds after mapping.
// After settling, input as a user's: each --keys NAME ARGS runs xdotool
// with ARGS ("%w" for the window: "mousemove --window %w 90 65 click 1
// type creme") and prints NAME_ms, from xdotool's end (its last event
// sent) until the window's picture last changed before it stayed the same
// for --settle-ms again: what the input made the program show. rss_mb and
// hwm_mb are then read after the last. --ignore-rows leaves rows TOP to
// BOTTOM-1 out of the picture (a text field whose cursor blinks).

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

// Rows of the window left out of its fingerprint (--ignore-rows): where a
// text cursor blinks, so that the picture can settle with one there.
int ignore_top = 0, ignore_bottom = 0;

// A fingerprint of what the window shows.
std::optional<std::uint64_t> picture(Display* d, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return std::nullopt;
  XImage* img = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (!img) return std::nullopt;
  std::uint64_t h = 1469598103934665603ULL;
  const std::size_t line = static_cast<std::size_t>(img->bytes_per_line);
  for (int y = 0; y < img->height; ++y) {
    if (y >= ignore_top && y < ignore_bottom) continue;
    for (std::size_t i = y * line; i < (y + 1) * line; ++i)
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

// Runs xdotool (a real keyboard's and mouse's events, through XTest) with
// `args`, "%w" in them standing for the window; true when it succeeded.
bool run_xdotool(const std::string& args, Window w) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < args.size()) {
    std::size_t end = args.find(' ', at);
    if (end == std::string::npos) end = args.size();
    std::string word = args.substr(at, end - at);
    if (word == "%w") word = std::to_string(w);
    if (!word.empty()) words.push_back(word);
    at = end + 1;
  }
  std::vector<char*> argv;
  static char name[] = "xdotool";
  argv.push_back(name);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    execvp("xdotool", argv.data());
    _exit(127);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

std::string window_name(Display* d, Window w) {
  char* name = nullptr;
  std::string out;
  if (XFetchName(d, w, &name) && name) {
    out = name;
    XFree(name);
  }
  return out;
}

int ignore_errors(Display*, XErrorEvent*) {
  return 0;  // a window that went away while being looked at
}

}  // namespace

int main(int argc, char** argv) {
  int settle_ms = 1500, timeout_ms = 60000;
  bool settle = true;
  std::vector<std::pair<std::string, std::string>> key_steps;
  std::string title;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (std::strcmp(argv[i], "--title") == 0 && i + 1 < argc) {
      title = argv[++i];
      continue;
    }
    if (std::strcmp(argv[i], "--ignore-rows") == 0 && i + 1 < argc) {
      std::sscanf(argv[++i], "%d-%d", &ignore_top, &ignore_bottom);
      continue;
    }
    if (std::strcmp(argv[i], "--keys") == 0 && i + 2 < argc) {
      key_steps.emplace_back(argv[i + 1], argv[i + 2]);
      i += 2;
      continue;
    }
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
                 "usage: savorin-bench-window [--settle-ms N] [--timeout-ms N] [--no-settle] "
                 "[--title TEXT] [--ignore-rows TOP-BOTTOM] [--keys NAME ARGS]... -- "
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

  // Until the program maps a window of its own (with --title, one whose
  // name holds TITLE: a main window, not a splash screen before it; the
  // name may come after the mapping).
  Window w = 0;
  Clock::time_point mapped;
  std::vector<Window> mapped_untitled;
  while (!w) {
    if (Clock::now() > deadline || waitpid(pid, nullptr, WNOHANG) == pid) {
      std::printf("mapped_ms: n/a\n");
      return finish(1);
    }
    for (Window m : mapped_untitled) {
      if (window_name(d, m).find(title) != std::string::npos) {
        w = m;
        mapped = Clock::now();
        break;
      }
    }
    if (w || !wait_event(20)) continue;
    XEvent e;
    XNextEvent(d, &e);
    if (e.type != MapNotify || e.xmap.override_redirect) continue;
    const auto owner = window_pid(d, e.xmap.window, pid_atom);
    if (!owner || *owner != pid) continue;
    if (window_name(d, e.xmap.window).find(title) != std::string::npos) {
      w = e.xmap.window;
      mapped = Clock::now();
    } else {
      mapped_untitled.push_back(e.xmap.window);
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

  // Until the picture has not changed for settle_ms, pinging all the while;
  // returns when it last changed (`since` when it did not).
  const bool pings = speaks_ping(d, w, ping);
  double max_ping = 0;
  auto settle_from = [&](Clock::time_point since, std::optional<std::uint64_t> last) {
    bool waiting = false;  // for the answer to the ping sent at ping_sent
    Clock::time_point ping_sent;
    static long ping_serial = 0;
    Clock::time_point changed = since;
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
    return changed;
  };
  const Clock::time_point changed = settle_from(mapped, std::nullopt);
  std::printf("settled_ms: %.1f\n", ms_between(t0, changed));
  if (pings) std::printf("max_ping_ms: %.1f\n", max_ping);
  std::fflush(stdout);
  for (const auto& [name, keys] : key_steps) {
    const auto before = picture(d, w);
    const bool ok = run_xdotool(keys, w);
    const Clock::time_point sent = Clock::now();
    if (!ok) {
      std::printf("%s_ms: n/a\n", name.c_str());
      continue;
    }
    const Clock::time_point shown = settle_from(sent, before);
    if (shown == sent) {
      std::printf("%s_ms: n/a\n", name.c_str());  // the keys changed nothing
    } else {
      std::printf("%s_ms: %.1f\n", name.c_str(), ms_between(sent, shown));
    }
    std::fflush(stdout);
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));
  std::printf("rss_mb: %s\nhwm_mb: %s\n", status_field(pid, "VmRSS:").c_str(),
              status_field(pid, "VmHWM:").c_str());
  std::fflush(stdout);
  return finish(0);
}
