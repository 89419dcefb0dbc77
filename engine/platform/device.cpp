/*
 * Answers questions about the machine: network state, a persistent id and the language.
 * Reachability comes from an injected answer if there is one, otherwise from a fresh scan of the
 * interfaces. The id is read from the data directory or made and stored there, then cached, so
 * Paths should have its directory set before the first request for an id that is to last. The
 * language is derived from the culture table on each call.
 */
#include "engine/platform/device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/culture.h"
#include "engine/platform/paths.h"

namespace engine {

namespace {
// Shared by MakeId and IsId; changing it makes stored ids of the old length invalid, and they are
// then replaced.
constexpr size_t kIdLength = 32;

std::optional<NetworkReachability>& InjectedReachability() {
    static std::optional<NetworkReachability> answer;
    return answer;
}

bool AnyInterfaceUp() {
    ifaddrs* list = nullptr;
    // A failed query counts as no network. On success the list belongs to this function until
    // freeifaddrs.
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* entry = list; entry && !up; entry = entry->ifa_next) {
        // An interface may be listed without an address, and reading its family would then
        // dereference null.
        if (!entry->ifa_addr) continue;
        const int family = entry->ifa_addr->sa_family;
        const unsigned flags = entry->ifa_flags;
        up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
             !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

bool IsId(const std::string& text) {
    if (text.size() != kIdLength) return false;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

std::string MakeId() {
    std::random_device source;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    for (size_t i = 0; i < kIdLength; ++i) id += "0123456789abcdef"[digit(source)];
    return id;
}

// Written beside the target and renamed over it, so a crash never leaves half an id.
bool WriteId(const std::filesystem::path& file, const std::string& id) {
    // Staying in the same folder keeps the rename within one file system. The block below closes
    // the stream, and so flushes it, before the rename.
    const std::filesystem::path temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        if (!(out << id << '\n')) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    return !ec;
}

std::string ReadOrMakeId(const std::filesystem::path& dir) {
    const std::filesystem::path file = dir / "device_id";
    std::string stored;
    // Extraction stops at white space, which drops the newline WriteId adds. A missing file, a
    // wrong length or a non-hex character all lead to a new id.
    if (std::ifstream in(file); in >> stored && IsId(stored)) return stored;
    std::string id = MakeId();
    if (!WriteId(file, id))
        Log::WarningFormat("The device id could not be stored in {0}; a new one is made next run.",
                           file.string());
    return id;
}
}  // namespace

NetworkReachability Device::internetReachability() {
    if (const auto& answer = InjectedReachability()) return *answer;
    return AnyInterfaceUp() ? NetworkReachability::ReachableViaLocalAreaNetwork
                            : NetworkReachability::NotReachable;
}

void Device::SetInternetReachability(std::optional<NetworkReachability> answer) {
    InjectedReachability() = answer;
}

std::string Device::deviceUniqueIdentifier() {
    // One id per data directory, read once.
    static std::filesystem::path cachedFor;
    static std::string cached;
    const std::filesystem::path& dir = Paths::dataDirectory();
    // The emptiness test covers the first call with no data directory, when both paths are empty
    // and compare equal. A later change of directory loads that directory's id instead.
    if (cached.empty() || cachedFor != dir) {
        cached = dir.empty() ? MakeId() : ReadOrMakeId(dir);
        cachedFor = dir;
    }
    return cached;
}

std::string Device::systemLanguage() {
    std::string language = CultureInfo::CurrentUICulture().LanguageEnglishName();
    return language.empty() ? "Unknown" : language;
}

}  // namespace engine
