// Throughput of the data script over loopback (Google Benchmark): the real
// asset server in this process on a port the system picks, each benchmark
// thread one kept-alive client fetching "/de440s-data.js" again and again;
// and, for scale, a plain copy of the same bytes in memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "launcher.hpp"
#include "server.hpp"
#include "test_support.hpp"

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

vk::test::TestServer& server() {
  static vk::test::TestServer s(vk::Assets::embedded());
  return s;
}

// Reads each answer's head with Beast and its body straight from the socket
// into one reused buffer, so the client costs little beside the server.
void BM_DataScript(benchmark::State& state) {
  const std::uint16_t port = server().port();
  net::io_context io;
  tcp::socket socket(io);
  socket.connect({net::ip::address_v4::loopback(), port});
  const std::string request =
      "GET /de440s-data.js HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n";
  const std::size_t size = vk::Assets::embedded().data.size();
  std::vector<char> body(size);
  for (auto _ : state) {
    net::write(socket, net::buffer(request));
    beast::flat_buffer buffer;
    http::response_parser<http::empty_body> parser;
    parser.body_limit(boost::none);
    http::read_header(socket, buffer, parser);
    const std::size_t length = static_cast<std::size_t>(*parser.content_length());
    const std::size_t early = std::min(buffer.size(), length);
    net::buffer_copy(net::buffer(body.data(), early), buffer.data());
    net::read(socket, net::buffer(body.data() + early, length - early));
    benchmark::DoNotOptimize(body.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_DataScript)->Threads(1)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_DataScript)->Threads(8)->UseRealTime()->MinTime(2.0);

void BM_MemoryCopy(benchmark::State& state) {
  const std::string_view data = vk::Assets::embedded().data;
  std::vector<char> out(data.size());
  for (auto _ : state) {
    std::memcpy(out.data(), data.data(), data.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_MemoryCopy)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
