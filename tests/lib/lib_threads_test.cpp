// Eight threads rendering at once through the C interface give the same bits as one thread alone:
// each thread renders in its own workspace.
#include <corvane/corvane.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 8;
constexpr int kSounds = 12;

struct Rendered {
  corvane_sound sound{};
  std::vector<double> samples = std::vector<double>(CORVANE_SAMPLE_COUNT);
  int code = -100;
};

// A chain of states, so that the sounds cover several voices.
std::vector<std::uint32_t> chainStates() {
  std::vector<std::uint32_t> states;
  std::uint32_t state = 0x9E3779B1u;
  for (int i = 0; i < kSounds; ++i) {
    states.push_back(state);
    corvane_sound sound{};
    corvane_skip(state, &sound);
    state = sound.end_state;
  }
  return states;
}

TEST(LibraryThreads, EightThreadsGiveTheBitsOfOne) {
  const std::vector<std::uint32_t> states = chainStates();
  std::vector<Rendered> alone(kSounds);
  for (int i = 0; i < kSounds; ++i) {
    alone[i].code = corvane_render(states[i], alone[i].samples.data(), &alone[i].sound);
    ASSERT_EQ(alone[i].code, CORVANE_OK);
  }

  // Each thread takes the sounds in its own order, so different sounds overlap in time.
  std::vector<std::vector<Rendered>> together(kThreads, std::vector<Rendered>(kSounds));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int k = 0; k < kSounds; ++k) {
        const int i = (k + t) % kSounds;
        Rendered& out = together[t][i];
        out.code = corvane_render(states[i], out.samples.data(), &out.sound);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kSounds; ++i) {
      const Rendered& got = together[t][i];
      ASSERT_EQ(got.code, CORVANE_OK) << "thread " << t << " sound " << i;
      EXPECT_EQ(got.sound.state, alone[i].sound.state);
      EXPECT_EQ(got.sound.voice, alone[i].sound.voice);
      EXPECT_EQ(got.sound.end_state, alone[i].sound.end_state);
      // Bitwise: operator== on doubles would let -0.0 pass for 0.0.
      EXPECT_EQ(0, std::memcmp(got.samples.data(), alone[i].samples.data(), sizeof(double) * CORVANE_SAMPLE_COUNT))
          << "thread " << t << " state " << states[i];
    }
  }
}

}  // namespace
