// Reading the kernel's socket tables for the owners of a port's listeners,
// and the hand-over decision on them. The fixture rows are the kernel's own
// format (Linux 6.1, /proc/net/tcp and /proc/net/tcp6), cut to the columns up
// to the inode and edited for the cases.
#include "listeners.hpp"

#include <gtest/gtest.h>

namespace vk::listeners {
namespace {

constexpr std::uint16_t kPort = 8753;  // 0x2231

const std::string kHeading =
    "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n";

TEST(ListenerOwners, ReadsTheListenersOfOnePort) {
  const std::string tcp =
      kHeading +
      "   0: 0100007F:2231 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000        0 57797 1\n"
      // a connection to the port, not a listener
      "   1: 0100007F:2231 0100007F:8D08 01 00000000:00000000 00:00000000 00000000  1001        0 0 3\n"
      // a listener on another port whose address holds the digits 2231
      "   2: 31220000:07E8 00000000:0000 0A 00000000:00000000 00:00000000 00000000     7        0 288 1\n"
      // a connection from the port as its local end, in TIME_WAIT
      "   3: 0100007F:2231 0100007F:8D18 06 00000000:00000000 03:00000B00 00000000     0        0 0 3\n";
  EXPECT_EQ(ownersOf(tcp, kPort), std::vector<std::uint32_t>{1000});
  EXPECT_EQ(ownersOf(tcp, 2024), std::vector<std::uint32_t>{7});
  EXPECT_TRUE(ownersOf(tcp, 1).empty());

  // IPv6: any address, listening on the port, as another user.
  const std::string tcp6 =
      "  sl  local_address                         remote_address                        st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
      "   0: 00000000000000000000000000000000:2231 00000000000000000000000000000000:0000 0A 00000000:00000000 00:00000000 00000000 65534        0 9000 1\n";
  EXPECT_EQ(ownersOf(tcp6, kPort), std::vector<std::uint32_t>{65534});
}

TEST(ListenerOwners, SkipsWhatIsNotARow) {
  for (const std::string& text : {
           std::string(),
           kHeading,
           std::string("   0: 0100007F:2231 00000000:0000 0A\n"),                                                     // cut short
           std::string("   0: 0100007F:zz31 00000000:0000 0A 00000000:00000000 00:00000000 00000000 1000 0 1 1\n"),   // bad port
           std::string("   0: 0100007F:2231 00000000:0000 0A 00000000:00000000 00:00000000 00000000 x1000 0 1 1\n"),  // bad uid
           std::string("garbage: 0100007F:2231 00000000:0000 0A 00000000:00000000 00:00000000 00000000 1000 0 1 1\n"),
       })
    EXPECT_TRUE(ownersOf(text, kPort).empty()) << text;
}

TEST(AllOwnedBy, OnlyWhenEveryListenerIsTheUsers) {
  struct Case {
    std::vector<std::uint32_t> owners;
    bool handOver;
  };
  for (const Case& c : std::initializer_list<Case>{
           {{}, false},  // nobody listens, or the table could not be read
           {{1000}, true},
           {{1000, 1000}, true},  // IPv4 and IPv6 listeners of the same user
           {{65534}, false},
           {{1000, 65534}, false},  // a second listener of another user shares the port
           {{0}, false},            // not even root's
       })
    EXPECT_EQ(allOwnedBy(c.owners, 1000), c.handOver) << c.owners.size();
}

}  // namespace
}  // namespace vk::listeners
