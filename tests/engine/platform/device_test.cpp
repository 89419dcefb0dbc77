/*
 * Checks the stored device identifier and the network reachability that Device reports. The
 * identifier depends on the data directory set in Paths, which is shared static state, so each
 * identifier test sets that directory before asking for one.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/device.h"
#include "engine/platform/paths.h"
#include "tests/support/headless.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Device;
using engine::NetworkReachability;

class DeviceTest : public testsupport::HeadlessTest {
protected:
    // The directory setting outlives a test, so it is cleared here; otherwise the next test could
    // inherit the path of a temporary directory that belonged to this one.
    ~DeviceTest() override { engine::Paths::SetDataDirectory({}); }
};

TEST_F(DeviceTest, TheDeviceIdIsMadeOnceAndKeptInTheDataDirectory) {
    testsupport::TempDir first("device-a");
    testsupport::TempDir second("device-b");
    engine::Paths::SetDataDirectory(first.path());
    const std::string id = Device::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(Device::deviceUniqueIdentifier(), id);
    // The identifier must follow the directory: a value remembered from the first one may not be
    // returned for the second.
    engine::Paths::SetDataDirectory(second.path());
    EXPECT_NE(Device::deviceUniqueIdentifier(), id) << "another device's data";
    engine::Paths::SetDataDirectory(first.path());
    EXPECT_EQ(Device::deviceUniqueIdentifier(), id) << "read back from the stored file";
}

TEST_F(DeviceTest, ADamagedStoredIdIsReplaced) {
    testsupport::TempDir dir("device-bad");
    std::ofstream(dir.path() / "device_id") << "not an id\n";
    engine::Paths::SetDataDirectory(dir.path());
    const std::string id = Device::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    std::string stored;
    // Extraction stops at white space, so a trailing newline in the file doesn't disturb the
    // comparison.
    std::ifstream(dir.path() / "device_id") >> stored;
    EXPECT_EQ(stored, id);
}

TEST_F(DeviceTest, WithoutADataDirectoryTheIdLastsForTheProcess) {
    // With nowhere to store the identifier, a second call in the same process must still give the
    // first answer.
    engine::Paths::SetDataDirectory({});
    const std::string id = Device::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(Device::deviceUniqueIdentifier(), id);
}

TEST_F(DeviceTest, ReachabilityIsInjectableAndTheSystemIsAskedWithout) {
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::NotReachable) << "tests start offline";
    Device::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    // An empty optional removes the injected answer. The real one depends on the machine,
    // connected or not, so only the carrier value can be ruled out.
    Device::SetInternetReachability(std::nullopt);
    const NetworkReachability system = Device::internetReachability();
    EXPECT_NE(system, NetworkReachability::ReachableViaCarrierDataNetwork)
        << "a desktop has no carrier network";
}

}  // namespace
