#pragma once
// Facts about the computer the program runs on, for the About box: the
// operating system, the processor, memory, the screen, and the mouse,
// network, language and keyboard in use. Each fact comes through a
// HostSource, so that tests hand in a host of their own; the parsers of the
// files behind them are pure.
#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace platform {

// uname(2)
struct KernelInfo {
    std::string sysname;
    std::string release;   // "6.1.0-18-amd64"
    std::string version;   // "#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 (2024-02-01)"
    std::string machine;   // "x86_64"
};

struct ScreenInfo {
    int width = 0;    // device pixels
    int height = 0;
    int planes = 1;
    int bitsPerPixel = 0;
};

// Where the facts come from. The real host reads its files and asks the
// kernel and the window system; every member answers empty when it cannot.
class HostSource {
public:
    virtual ~HostSource() = default;
    virtual std::string fileText(const std::string& path) const;
    virtual std::string environment(const std::string& name) const;
    virtual KernelInfo kernel() const;
    // The screen the widget is on (the primary screen for none).
    virtual ScreenInfo screen(const QWidget* widget) const;
    // The pointing devices the window system knows, by name.
    virtual std::vector<std::string> pointerDevices() const;
    // The keyboard layout the window system uses, as "us" or "de(nodeadkeys)".
    virtual std::string windowSystemKeyboard() const;
};

// The running host.
const HostSource& RealHost();

// ---- the operating system ----

// The values of an os-release file (NAME, VERSION_ID, ...), unquoted.
struct OsRelease {
    std::string name;        // NAME, else "Linux"
    std::string versionId;   // VERSION_ID, else VERSION, else BUILD_ID
    std::string prettyName;  // PRETTY_NAME
};
OsRelease ParseOsRelease(const std::string& text);
// /etc/os-release, else /usr/lib/os-release.
OsRelease ReadOsRelease(const HostSource& host);

// ---- processor and memory ----

// The processor's model ("model name", "Processor", "cpu model" or
// "Hardware" of /proc/cpuinfo); empty when none is named.
std::string ParseCpuModel(const std::string& cpuinfo);
// The model, else the kernel's machine name.
std::string ReadProcessor(const HostSource& host);

// Bytes, as /proc/meminfo gives them (in KiB) multiplied out: 64 bits, so
// that amounts above 4 GiB stay true.
struct MemoryFigures {
    std::uint64_t physicalTotal = 0;
    std::uint64_t physicalAvailable = 0;
    std::uint64_t swapTotal = 0;
    std::uint64_t swapFree = 0;
    // Virtual memory: physical memory and swap together.
    std::uint64_t virtualTotal() const { return physicalTotal + swapTotal; }
    std::uint64_t virtualAvailable() const { return physicalAvailable + swapFree; }
};
// MemAvailable, or MemFree with Buffers and Cached on kernels without it.
MemoryFigures ParseMemInfo(const std::string& meminfo);
MemoryFigures ReadMemory(const HostSource& host);

// ---- network, language, keyboard, mouse ----

// The interface of the default route in /proc/net/route; empty when there
// is none.
std::string DefaultRouteInterface(const std::string& route);
// The default route's interface, else the first interface other than the
// loopback whose state is "up".
std::string ReadNetworkInterface(const HostSource& host);

// LC_ALL, else LC_MESSAGES, else LANG; "C" when none is set.
std::string ReadLocaleName(const HostSource& host);

// XKBLAYOUT (with XKBVARIANT in brackets) of /etc/default/keyboard, or
// KEYMAP of /etc/vconsole.conf; empty when the text names none.
std::string ParseKeyboardFile(const std::string& text);
// The window system's layout, else XKB_DEFAULT_LAYOUT, else the system's
// keyboard configuration.
std::string ReadKeyboardLayout(const HostSource& host);

// The first pointing device that is not the window system's virtual
// pointer, else the virtual one; empty when there is none.
std::string ChoosePointerDevice(const std::vector<std::string>& devices);

}
