#pragma once

#include <optional>
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// What the game may ask of the device it runs on.
class Device {
public:
    // Whether the internet may be reached. On the desktop: any network interface other
    // than loopback is up and running. Tests set the answer.
    static NetworkReachability internetReachability();
    // nullopt asks the system again.
    static void SetInternetReachability(std::optional<NetworkReachability> answer);

    // This device's id: 32 hex digits made once and kept in the data directory ("device_id").
    // Without a data directory (tests) it is made once per process and kept in memory.
    static std::string deviceUniqueIdentifier();

    // The device's language as its English name ("Russian"), from the messages' locale;
    // "Unknown" when that names no language of the culture table (engine/platform/culture.h).
    static std::string systemLanguage();
};

}  // namespace engine
