// The host's facts, from texts and sources that tests hand in.
#include <gtest/gtest.h>

#include <map>

#include "platform/HostFacts.h"

using namespace platform;

namespace {

// Answers from maps that a test fills as it goes. A path or name that is absent reads as an empty
// string, which is how a source with nothing to say looks to the readers.
class TextHost : public HostSource {
public:
    std::map<std::string, std::string> files;
    std::map<std::string, std::string> env;
    std::string keyboard;

    std::string fileText(const std::string& path) const override
    {
        const auto it = files.find(path);
        return it == files.end() ? "" : it->second;
    }
    std::string environment(const std::string& name) const override
    {
        const auto it = env.find(name);
        return it == env.end() ? "" : it->second;
    }
    // Fixed for every test; the machine, "aarch64", is what ReadProcessor falls back on below.
    KernelInfo kernel() const override { return {"Linux", "6.1.0-18-amd64", "#1 SMP", "aarch64"}; }
    std::string windowSystemKeyboard() const override { return keyboard; }
};

}

TEST(HostFacts, OsReleaseUnquotesItsValuesAndFindsAVersion)
{
    // The commented NAME comes last, so a parser that took it would end up with "Other".
    const OsRelease debian = ParseOsRelease("PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
                                            "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n# NAME=Other\n");
    EXPECT_EQ(debian.name, "Debian GNU/Linux");
    EXPECT_EQ(debian.versionId, "12");
    EXPECT_EQ(debian.prettyName, "Debian GNU/Linux 12 (bookworm)");
    // A rolling release has only a build id; an empty file still names the system.
    EXPECT_EQ(ParseOsRelease("NAME='Arch Linux'\nBUILD_ID=rolling\n").versionId, "rolling");
    EXPECT_EQ(ParseOsRelease("").name, "Linux");

    TextHost host;
    host.files["/usr/lib/os-release"] = "NAME=Fedora\nVERSION_ID=40\n";
    EXPECT_EQ(ReadOsRelease(host).name, "Fedora");
    // The file under /usr/lib stays in place, so this read shows that the one under /etc wins.
    host.files["/etc/os-release"] = "NAME=openSUSE\n";
    EXPECT_EQ(ReadOsRelease(host).name, "openSUSE");
}

TEST(HostFacts, TheProcessorIsNamedByItsModelElseByTheMachine)
{
    EXPECT_EQ(ParseCpuModel("processor\t: 0\nvendor_id\t: AuthenticAMD\nmodel name\t: AMD EPYC 7B13\n"),
              "AMD EPYC 7B13");
    // A capital "Processor" names the model when there is no "model name"; the lower-case
    // "processor" holds only an index and must not be taken for a name.
    EXPECT_EQ(ParseCpuModel("Processor\t: ARMv7 Processor rev 4 (v7l)\nHardware\t: BCM2835\n"),
              "ARMv7 Processor rev 4 (v7l)");
    EXPECT_EQ(ParseCpuModel("processor : 0\nBogoMIPS : 50.00\n"), "");
    TextHost host;
    host.files["/proc/cpuinfo"] = "processor : 0\n";
    EXPECT_EQ(ReadProcessor(host), "aarch64");
}

TEST(HostFacts, MemoryAbove4GiBStaysTrue)
{
    // The figures are in kB and come back in bytes. 50331648 kB is 48 * 1024 * 1024 kB, so 48 GiB,
    // and the free swap of 4194304 kB is 4 GiB. The virtual figures are memory plus swap, here 48
    // + 4 = 52 GiB available, far beyond 32 bits.
    const MemoryFigures m = ParseMemInfo("MemTotal:       65794000 kB\nMemFree:         1000000 kB\n"
                                         "MemAvailable:   50331648 kB\nSwapTotal:       8388608 kB\n"
                                         "SwapFree:        4194304 kB\n");
    EXPECT_EQ(m.physicalTotal, 65794000ull * 1024);
    EXPECT_EQ(m.physicalAvailable, 48ull << 30);
    EXPECT_EQ(m.swapTotal, 8ull << 30);
    EXPECT_EQ(m.virtualTotal(), (65794000ull + 8388608) * 1024);
    EXPECT_EQ(m.virtualAvailable(), (48ull + 4) << 30);
    // Old kernels have no MemAvailable: free memory and the caches count.
    const MemoryFigures old = ParseMemInfo("MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 20 kB\nCached: 30 kB\n");
    // 100 + 20 + 30 = 150 kB.
    EXPECT_EQ(old.physicalAvailable, 150u * 1024);
    EXPECT_EQ(ParseMemInfo("garbage\n").physicalTotal, 0u);
}

TEST(HostFacts, TheNetworkIsTheDefaultRoutesInterface)
{
    // A default route has destination 00000000, which rules out wlan0. The lowest flag bit marks a
    // route that is up: eth1 has 0002 and lacks it, eth0 has 0003, so the later line is chosen.
    const std::string route = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\n"
                              "wlan0\t0000A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\n"
                              "eth1\t00000000\t0101A8C0\t0002\t0\t0\t0\t00000000\n"   // down
                              "eth0\t00000000\t0101A8C0\t0003\t0\t0\t0\t00000000\n";
    EXPECT_EQ(DefaultRouteInterface(route), "eth0");
    EXPECT_EQ(DefaultRouteInterface("Iface\tDestination\n"), "");
}

TEST(HostFacts, LanguageAndKeyboardComeFromTheFirstSourceThatNamesThem)
{
    // Sources are added from the weakest to the strongest and none is removed, so each read shows
    // the new one outranking those before it.
    TextHost host;
    EXPECT_EQ(ReadLocaleName(host), "C");
    host.env["LANG"] = "de_DE.UTF-8";
    EXPECT_EQ(ReadLocaleName(host), "de_DE.UTF-8");
    host.env["LC_ALL"] = "ja_JP.UTF-8";
    EXPECT_EQ(ReadLocaleName(host), "ja_JP.UTF-8");

    // Layouts and variants pair up by position: the empty first variant leaves "us" bare, and the
    // second goes to "de".
    EXPECT_EQ(ParseKeyboardFile("XKBMODEL=\"pc105\"\nXKBLAYOUT=\"us,de\"\nXKBVARIANT=\",nodeadkeys\"\n"),
              "us, de(nodeadkeys)");
    EXPECT_EQ(ParseKeyboardFile("KEYMAP=fr\n"), "fr");
    EXPECT_EQ(ReadKeyboardLayout(host), "");
    host.files["/etc/vconsole.conf"] = "KEYMAP=fr\n";
    EXPECT_EQ(ReadKeyboardLayout(host), "fr");
    host.files["/etc/default/keyboard"] = "XKBLAYOUT=jp\n";
    EXPECT_EQ(ReadKeyboardLayout(host), "jp");
    host.env["XKB_DEFAULT_LAYOUT"] = "gb";
    EXPECT_EQ(ReadKeyboardLayout(host), "gb");
    host.keyboard = "us";   // the window system's own
    EXPECT_EQ(ReadKeyboardLayout(host), "us");
}

TEST(HostFacts, ThePointerIsARealDeviceBeforeTheVirtualOne)
{
    // The virtual pointer is listed first, so simply taking the first entry would fail here.
    EXPECT_EQ(ChoosePointerDevice({"Virtual core pointer", "Logitech USB Optical Mouse"}), "Logitech USB Optical Mouse");
    EXPECT_EQ(ChoosePointerDevice({"Virtual core pointer"}), "Virtual core pointer");
    EXPECT_EQ(ChoosePointerDevice({}), "");
}
