// Sounds rendered on worker threads, each into a workspace of its own, and handed back in the order
// they were asked for.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "export/sample_format.h"
#include "synth/sample_buffer.h"
#include "synth/sound_chain.h"
#include "synth/synth_workspace.h"

namespace corvane {

class BatchRenderer {
 public:
  // A rendered sound and its encoded file; its samples too when they were asked to be kept.
  struct Result {
    RenderedSound sound;
    std::vector<std::byte> encoded;
    std::unique_ptr<SampleBuffer> samples;  // null unless keepSamples
  };

  // Sounds cost from about 1.5 ms to about 60 ms each. While the oldest sound is one of the slow
  // ones, the other workers go on with the sounds after it; the window of sounds in hand must hold
  // what they finish meanwhile, about 40 fast sounds per worker. 32 per worker keeps two cores busy
  // in practice, and the whole window stays within kWindowBytes.
  static constexpr std::size_t kSoundsPerWorker = 32;
  static constexpr std::size_t kWindowBytes = std::size_t{64} << 20;
  // How many sounds are in hand at most with `threads` workers, each result taking `resultBytes`:
  // kSoundsPerWorker per worker, less where memory bounds it, never below two per worker.
  static std::size_t windowFor(int threads, std::size_t resultBytes);

  // Starts `threads` workers (at least one), each with a workspace of its own. Every result's memory
  // is allocated here, once.
  BatchRenderer(int threads, SampleFormat format, bool keepSamples = false);
  // Stops the workers; a sound in progress is finished first and then dropped.
  ~BatchRenderer();
  BatchRenderer(const BatchRenderer&) = delete;
  BatchRenderer& operator=(const BatchRenderer&) = delete;

  std::size_t capacity() const { return capacity_; }
  // Whether another sound can be asked for before the oldest is released.
  bool hasRoom() const;
  // Asks for the sound of a state; `planned` is what the draw-only pass found for it.
  void request(const RenderedSound& planned);
  // Waits for the oldest sound asked for and not yet released.
  const Result& oldest();
  void releaseOldest();

 private:
  void work(SynthWorkspace& workspace);

  SampleFormat format_;
  std::size_t capacity_;
  std::unique_ptr<Result[]> results_;
  std::unique_ptr<bool[]> ready_;
  std::unique_ptr<SynthWorkspace[]> workspaces_;  // one per worker
  mutable std::mutex mutex_;
  std::condition_variable workAvailable_;
  std::condition_variable soundReady_;
  std::uint64_t requested_ = 0;  // sounds asked for
  std::uint64_t started_ = 0;    // sounds a worker has taken up
  std::uint64_t released_ = 0;   // sounds handed back and released
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace corvane
