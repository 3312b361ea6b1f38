/*
 * Gathers facts about the running machine from files, environment variables, the kernel, Qt and
 * the X server, and turns them into short texts and numbers. The Read functions fetch raw text
 * through a HostSource and hand it to parsers that work on the text alone. Sources are tried from
 * the most to the least specific, and an empty result is what passes control to the next one. The
 * X property and the keyboard files therefore end in the same layout text, built by one helper.
 */
#include "platform/HostFacts.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QInputDevice>
#include <QScreen>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <sys/utsname.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

namespace platform {

namespace {

std::string trimmed(std::string s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    // A first character that is not blank was found, so this search finds one too and needs no
    // check of its own.
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// The lines of a text; a line "KEY=value" or "key : value" as its two parts.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A carriage return before the line break stays on the line; the trimming in splitAt takes it
    // off both parts.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Cuts at the first separator only, so "A=b=c" gives "A" and "b=c". Without a separator it returns
// false and leaves key and value as they were.
bool splitAt(const std::string& line, char separator, std::string& key, std::string& value)
{
    const auto at = line.find(separator);
    if (at == std::string::npos)
        return false;
    key = trimmed(line.substr(0, at));
    value = trimmed(line.substr(at + 1));
    return true;
}

// A shell-style value: one pair of quotes around it goes.
std::string unquoted(std::string value)
{
    // The size check keeps a single quote character from counting as both the opening and the
    // closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

// "us" and "nodeadkeys", or "us,de" and ",nodeadkeys": "us, de(nodeadkeys)".
std::string layoutText(const std::string& layouts, const std::string& variants)
{
    // Empty items are kept, since a variant belongs to the layout at the same position:
    // ",nodeadkeys" gives "" and "nodeadkeys", so the variant lands on the second layout.
    auto parts = [](const std::string& list) {
        std::vector<std::string> items;
        std::istringstream in(list);
        for (std::string item; std::getline(in, item, ',');)
            items.push_back(trimmed(item));
        return items;
    };
    const auto names = parts(layouts);
    const auto kinds = parts(variants);
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty())
            continue;
        if (!text.empty())
            text += ", ";
        text += names[i];
        // The variant list may be shorter than the layout list; layouts past its end are written
        // without brackets.
        if (i < kinds.size() && !kinds[i].empty())
            text += "(" + kinds[i] + ")";
    }
    return text;
}

// Reads the leading number and ignores the unit after it: "16316412 kB" gives 16316412 * 1024 =
// 16708005888 bytes. Text with no number gives 0.
std::uint64_t kibibytes(const std::string& value)
{
    // "16316412 kB"
    char* end = nullptr;
    const unsigned long long n = std::strtoull(value.c_str(), &end, 10);
    if (end == value.c_str())
        return 0;
    // The limit is compared before multiplying, as the product would wrap round; too large an
    // amount becomes the largest value instead.
    return n > UINT64_MAX / 1024 ? UINT64_MAX : n * 1024;
}

}

// ---- the real host ----

std::string HostSource::fileText(const std::string& path) const
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The files read here are small; a bound keeps a strange one from
    // filling memory.
    return file.read(1 << 20).toStdString();
}

std::string HostSource::environment(const std::string& name) const
{
    // getenv returns null for an unset name, which a std::string cannot be built from. Unset and
    // set to nothing look the same to callers.
    const char* value = std::getenv(name.c_str());
    return value ? value : "";
}

KernelInfo HostSource::kernel() const
{
    utsname u{};
    if (uname(&u) != 0)
        return {};
    return {u.sysname, u.release, u.version, u.machine};
}

ScreenInfo HostSource::screen(const QWidget* widget) const
{
    const QScreen* s = widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return {};
    // Qt gives the geometry in device-independent pixels: a width of 1280 at a ratio of 1.5 is
    // reported as 1920.
    const double ratio = s->devicePixelRatio();
    return {qRound(s->geometry().width() * ratio), qRound(s->geometry().height() * ratio), 1, s->depth()};
}

std::vector<std::string> HostSource::pointerDevices() const
{
    std::vector<std::string> names;
    for (const QInputDevice* device : QInputDevice::devices()) {
        if (device->type() == QInputDevice::DeviceType::Mouse || device->type() == QInputDevice::DeviceType::TouchPad)
            names.push_back(device->name().toStdString());
    }
    return names;
}

std::string HostSource::windowSystemKeyboard() const
{
    // The interface is null when Qt runs on another platform than X11, such as Wayland; the layout
    // is then left to the other sources in ReadKeyboardLayout.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return {};
    // The X server's XKB rules: rules, model, layout, variant and options,
    // each ended by a NUL.
    const char* atomName = "_XKB_RULES_NAMES";
    // The 1 asks only for an atom that exists already, so asking creates none on the server. The
    // xcb replies are allocated with malloc and belong to the caller, hence std::free as the
    // deleter.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::uint16_t(std::strlen(atomName)), atomName), nullptr),
        &std::free);
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!atom || atom->atom == XCB_ATOM_NONE || !root)
        return {};
    // The length is counted in units of four bytes, so at most 4096 bytes are fetched.
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root->root, atom->atom, XCB_ATOM_STRING, 0, 1024), nullptr),
        &std::free);
    if (!property)
        return {};
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(property.get()));
    // Built with an explicit length, because the NULs between the fields would otherwise end the
    // string at the first one.
    const std::string value(bytes, std::size_t(xcb_get_property_value_length(property.get())));
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Runs one step past the last byte so that a final field without its NUL is still stored. A
    // value that does end in a NUL only gains an empty field at the end.
    for (std::size_t i = 0; i <= value.size(); ++i) {
        if (i == value.size() || value[i] == '\0') {
            fields.push_back(value.substr(start, i - start));
            start = i + 1;
        }
    }
    return fields.size() > 2 ? layoutText(fields[2], fields.size() > 3 ? fields[3] : "") : std::string();
}

const HostSource& RealHost()
{
    static const HostSource host;
    return host;
}

// ---- the operating system ----

OsRelease ParseOsRelease(const std::string& text)
{
    OsRelease os;
    std::string version, buildId;
    for (const std::string& line : linesOf(text)) {
        std::string key, value;
        if (trimmed(line).starts_with('#') || !splitAt(line, '=', key, value))
            continue;
        value = unquoted(value);
        if (key == "NAME") os.name = value;
        else if (key == "VERSION_ID") os.versionId = value;
        else if (key == "VERSION") version = value;
        else if (key == "BUILD_ID") buildId = value;
        else if (key == "PRETTY_NAME") os.prettyName = value;
    }
    // The fallbacks wait until the whole text is read, as the keys may come in any order. A key
    // present with an empty value is treated like a missing one.
    if (os.name.empty())
        os.name = "Linux";
    if (os.versionId.empty())
        os.versionId = !version.empty() ? version : buildId;
    return os;
}

OsRelease ReadOsRelease(const HostSource& host)
{
    std::string text = host.fileText("/etc/os-release");
    if (text.empty())
        text = host.fileText("/usr/lib/os-release");
    return ParseOsRelease(text);
}

// ---- processor and memory ----

std::string ParseCpuModel(const std::string& cpuinfo)
{
    std::string fallback;
    for (const std::string& line : linesOf(cpuinfo)) {
        std::string key, value;
        if (!splitAt(line, ':', key, value) || value.empty())
            continue;
        // The first match ends the search, so the entries repeated for further processors are not
        // looked at.
        if (key == "model name" || key == "cpu model")
            return value;
        // Only remembered, since a line naming the model may still follow; the first of these
        // values is kept.
        if ((key == "Processor" || key == "Hardware") && fallback.empty())
            fallback = value;
    }
    return fallback;
}

std::string ReadProcessor(const HostSource& host)
{
    const std::string model = ParseCpuModel(host.fileText("/proc/cpuinfo"));
    return model.empty() ? host.kernel().machine : model;
}

MemoryFigures ParseMemInfo(const std::string& meminfo)
{
    MemoryFigures m;
    // Kept apart from the figure itself, so that a reported MemAvailable of 0 is not mistaken for
    // a missing line.
    bool available = false;
    std::uint64_t free = 0, buffers = 0, cached = 0;
    for (const std::string& line : linesOf(meminfo)) {
        std::string key, value;
        if (!splitAt(line, ':', key, value))
            continue;
        if (key == "MemTotal") m.physicalTotal = kibibytes(value);
        else if (key == "MemAvailable") { m.physicalAvailable = kibibytes(value); available = true; }
        else if (key == "MemFree") free = kibibytes(value);
        else if (key == "Buffers") buffers = kibibytes(value);
        else if (key == "Cached") cached = kibibytes(value);
        else if (key == "SwapTotal") m.swapTotal = kibibytes(value);
        else if (key == "SwapFree") m.swapFree = kibibytes(value);
    }
    if (!available)
        m.physicalAvailable = free + buffers + cached;
    return m;
}

MemoryFigures ReadMemory(const HostSource& host) { return ParseMemInfo(host.fileText("/proc/meminfo")); }

// ---- network, language, keyboard, mouse ----

std::string DefaultRouteInterface(const std::string& route)
{
    // Iface Destination Gateway Flags ...: the default route goes to 00000000.
    for (const std::string& line : linesOf(route)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags;
        if (!(fields >> iface >> destination >> gateway >> flags) || iface == "Iface")
            continue;
        // The flags are hexadecimal and bit 0 marks a route that is up: "0003" & 1 is 1.
        const bool up = (std::strtoul(flags.c_str(), nullptr, 16) & 1) != 0;
        if (destination == "00000000" && up)
            return iface;
    }
    return {};
}

std::string ReadNetworkInterface(const HostSource& host)
{
    std::string iface = DefaultRouteInterface(host.fileText("/proc/net/route"));
    if (!iface.empty())
        return iface;
    // Sorted by name, so with several interfaces up the same one is chosen each time.
    const QStringList names = QDir(QStringLiteral("/sys/class/net")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        if (name == u"lo")
            continue;
        // The state file ends in a line break, which would make the comparison fail if it were not
        // trimmed.
        if (trimmed(host.fileText("/sys/class/net/" + name.toStdString() + "/operstate")) == "up")
            return name.toStdString();
    }
    return {};
}

std::string ReadLocaleName(const HostSource& host)
{
    // LC_ALL comes first because it overrides the other two, and LANG is only the default. The
    // value is returned whole, with any encoding suffix, as in "de_DE.UTF-8".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string value = host.environment(name);
        if (!value.empty())
            return value;
    }
    return "C";
}

std::string ParseKeyboardFile(const std::string& text)
{
    std::string layout, variant, keymap;
    for (const std::string& line : linesOf(text)) {
        std::string key, value;
        if (trimmed(line).starts_with('#') || !splitAt(line, '=', key, value))
            continue;
        value = unquoted(value);
        if (key == "XKBLAYOUT") layout = value;
        else if (key == "XKBVARIANT") variant = value;
        else if (key == "KEYMAP") keymap = value;
    }
    // An X layout wins over a console keymap wherever the two stand in the text; the keymap is
    // returned as written.
    return !layout.empty() ? layoutText(layout, variant) : keymap;
}

std::string ReadKeyboardLayout(const HostSource& host)
{
    if (std::string layout = host.windowSystemKeyboard(); !layout.empty())
        return layout;
    if (std::string layout = host.environment("XKB_DEFAULT_LAYOUT"); !layout.empty())
        return layoutText(layout, host.environment("XKB_DEFAULT_VARIANT"));
    for (const char* file : {"/etc/default/keyboard", "/etc/vconsole.conf"}) {
        if (std::string layout = ParseKeyboardFile(host.fileText(file)); !layout.empty())
            return layout;
    }
    return {};
}

std::string ChoosePointerDevice(const std::vector<std::string>& devices)
{
    for (const std::string& name : devices) {
        // From "Virtual core pointer" and "USB Mouse" the second is taken, whatever their order.
        if (!name.empty() && name.find("Virtual core") == std::string::npos)
            return name;
    }
    return devices.empty() ? std::string() : devices.front();
}

}
