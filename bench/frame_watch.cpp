// Times a program from its launch to its first drawn frame, whatever
// toolkit it uses: Xvfb keeps its screen in a file (-fbdir), and this
// watches that memory. The drawn frame is the screen the program settles
// on (no change for SETTLE_MS); the time reported is the first moment the
// screen was exactly that, so a frame painted in several steps counts once
// its last step is in.
//
// usage: frame_watch FRAMEBUFFER_FILE SETTLE_MS TIMEOUT_MS PROGRAM [ARGS...]
// prints "drawn_ms first_change_ms changes pid", the program left running
// with its output sent to /dev/null.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

std::int64_t now_ns() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

// mask keeps the bits of each 8 bytes that show: a 24-bit screen's pixels
// take 32 bits, and what lands in the unused byte is never seen.
std::uint64_t hash_words(const unsigned char* p, std::size_t n, std::uint64_t mask) {
  std::uint64_t h = 0x9E3779B97F4A7C15u;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = (h ^ (w & mask)) * 0x100000001B3u;
    h ^= h >> 29;
  }
  for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3u;
  return h;
}

struct Change {
  std::int64_t at;
  std::uint64_t hash;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: frame_watch FRAMEBUFFER_FILE SETTLE_MS TIMEOUT_MS PROGRAM [ARGS...]\n");
    return 2;
  }
  const std::int64_t settle = std::atoll(argv[2]) * 1000000;
  const std::int64_t timeout = std::atoll(argv[3]) * 1000000;
  const int fd = open(argv[1], O_RDONLY);
  struct stat st{};
  if (fd < 0 || fstat(fd, &st) != 0 || st.st_size < 100) {
    std::fprintf(stderr, "frame_watch: cannot read the framebuffer %s\n", argv[1]);
    return 1;
  }
  const auto size = static_cast<std::size_t>(st.st_size);
  void* map = mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
  if (map == MAP_FAILED) {
    std::fprintf(stderr, "frame_watch: cannot map the framebuffer %s\n", argv[1]);
    return 1;
  }
  const auto* screen = static_cast<const unsigned char*>(map);
  // The XWD header (its size is the first big-endian word) and colour map
  // never change while a program draws; compare from the header on.
  const std::size_t header = (std::size_t{screen[0]} << 24) | (std::size_t{screen[1]} << 16) |
                             (std::size_t{screen[2]} << 8) | screen[3];
  if (header >= size) {
    std::fprintf(stderr, "frame_watch: %s is not an XWD framebuffer\n", argv[1]);
    return 1;
  }
  // The header's words: [3] depth, [7] byte order, [11] bits per pixel.
  const auto word = [screen](int i) {
    const unsigned char* w = screen + 4 * i;
    return (std::uint32_t{w[0]} << 24) | (std::uint32_t{w[1]} << 16) | (std::uint32_t{w[2]} << 8) | w[3];
  };
  std::uint64_t mask = ~std::uint64_t{0};
  if (word(3) == 24 && word(11) == 32) mask = word(7) == 0 ? 0x00FFFFFF00FFFFFFu : 0xFFFFFF00FFFFFF00u;
  const unsigned char* pixels = screen + header;
  const std::size_t bytes = size - header;
  std::vector<unsigned char> last(pixels, pixels + bytes);
  std::vector<Change> changes;

  const std::int64_t start = now_ns();
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("frame_watch: fork");
    return 1;
  }
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 1);
    dup2(null, 2);
    execvp(argv[4], argv + 4);
    _exit(127);
  }
  for (;;) {
    const timespec pause{0, 500000};
    nanosleep(&pause, nullptr);
    const std::int64_t t = now_ns();
    if (std::memcmp(pixels, last.data(), bytes) != 0) {
      std::memcpy(last.data(), pixels, bytes);
      changes.push_back({t, hash_words(last.data(), bytes, mask)});
    }
    if (!changes.empty() && t - changes.back().at >= settle) break;
    if (t - start >= timeout) break;
  }
  if (changes.empty()) {
    std::fprintf(stderr, "frame_watch: nothing was drawn within %s ms\n", argv[3]);
    std::printf("- - 0 %d\n", static_cast<int>(pid));
    return 1;
  }
  // The first time the settled screen appeared, even if it changed again
  // and came back.
  std::size_t drawn = 0;
  while (changes[drawn].hash != changes.back().hash) ++drawn;
  std::printf("%lld %lld %zu %d\n", static_cast<long long>((changes[drawn].at - start) / 1000000),
              static_cast<long long>((changes.front().at - start) / 1000000), changes.size(),
              static_cast<int>(pid));
  return 0;
}
