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
#include "synth/sound_chain.h"
#include "synth/synth_workspace.h"

namespace corvane {

class BatchRenderer {
 public:
  // A rendered sound, its samples and its encoded file.
  struct Result {
    RenderedSound sound;
    SynthWorkspace workspace;
    std::vector<std::byte> encoded;
  };

  // Starts `threads` workers (at least one). Up to twice as many sounds are in hand at a time;
  // their workspaces are allocated here, once.
  BatchRenderer(int threads, SampleFormat format);
  // Stops the workers; a sound in progress is finished first and then dropped.
  ~BatchRenderer();
  BatchRenderer(const BatchRenderer&) = delete;
  BatchRenderer& operator=(const BatchRenderer&) = delete;

  // Whether another sound can be asked for before the oldest is released.
  bool hasRoom() const;
  // Asks for the sound of a state; `planned` is what the draw-only pass found for it.
  void request(const RenderedSound& planned);
  // Waits for the oldest sound asked for and not yet released.
  const Result& oldest();
  void releaseOldest();

 private:
  void work();

  SampleFormat format_;
  std::size_t capacity_;
  std::unique_ptr<Result[]> results_;
  std::unique_ptr<bool[]> ready_;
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
