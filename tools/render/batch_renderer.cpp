/*
 * Renders sounds on a fixed pool of worker threads into a ring of capacity_ result slots and hands
 * them back in request order. The request call fills slot requested_ % capacity_, and a worker
 * claims it by advancing started_. The worker renders and encodes outside the lock, then marks the
 * slot ready. The oldest call waits on slot released_ % capacity_, and releaseOldest frees it for
 * reuse. The request call does not check for room, so callers must check hasRoom before each
 * request. All three counters only grow and are read and written under mutex_.
 */
#include "tools/render/batch_renderer.h"

#include <algorithm>

namespace corvane {

// Zero or negative thread counts count as one worker, and zero bytes count as one. For example, 4
// workers with 1 MiB results give fitting 64 and min(128, 64) = 64. With 40 MiB results, fitting
// is 1, and the floor of two per worker gives 8.
std::size_t BatchRenderer::windowFor(int threads, std::size_t resultBytes) {
  const std::size_t workers = static_cast<std::size_t>(std::max(threads, 1));
  const std::size_t fitting = kWindowBytes / std::max<std::size_t>(resultBytes, 1);
  return std::max(2 * workers, std::min(kSoundsPerWorker * workers, fitting));
}

// Members are set up in declaration order, so capacity_ is known before the arrays are sized.
// Because workers_ is declared last, threads start only after every buffer is reserved.
BatchRenderer::BatchRenderer(int threads, SampleFormat format, bool keepSamples)
    : format_(format),
      capacity_(windowFor(threads, encodedSize(format) + (keepSamples ? sizeof(SampleBuffer) : 0))),
      results_(std::make_unique<Result[]>(capacity_)),
      ready_(std::make_unique<bool[]>(capacity_)),
      workspaces_(std::make_unique<SynthWorkspace[]>(static_cast<std::size_t>(std::max(threads, 1)))) {
  for (std::size_t i = 0; i < capacity_; ++i) {
    results_[i].encoded.reserve(encodedSize(format));
    if (keepSamples) results_[i].samples = std::make_unique<SampleBuffer>();
  }
  for (int i = 0; i < std::max(threads, 1); ++i) {
    // Each worker holds a reference into workspaces_. This stays valid because the destructor
    // joins every thread before any member is destroyed.
    workers_.emplace_back([this, &workspace = workspaces_[static_cast<std::size_t>(i)]] { work(workspace); });
  }
}

BatchRenderer::~BatchRenderer() {
  {
    // Setting stopping_ under the lock means a worker between its predicate check and its wait
    // cannot miss the wake-up.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  workAvailable_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

bool BatchRenderer::hasRoom() const {
  const std::lock_guard lock(mutex_);
  // The counters are 64-bit and only grow, so the difference is the number of slots in use even
  // after they pass capacity_.
  return requested_ - released_ < capacity_;
}

void BatchRenderer::request(const RenderedSound& planned) {
  {
    const std::lock_guard lock(mutex_);
    const std::size_t slot = requested_ % capacity_;
    results_[slot].sound = planned;
    ready_[slot] = false;
    ++requested_;
  }
  workAvailable_.notify_one();
}

const BatchRenderer::Result& BatchRenderer::oldest() {
  std::unique_lock lock(mutex_);
  const std::size_t slot = released_ % capacity_;
  // The returned reference stays valid until releaseOldest lets request overwrite the slot.
  soundReady_.wait(lock, [&] { return ready_[slot]; });
  return results_[slot];
}

void BatchRenderer::releaseOldest() {
  const std::lock_guard lock(mutex_);
  ++released_;
}

void BatchRenderer::work(SynthWorkspace& workspace) {
  const BoundWorkspace bound(workspace);
  for (;;) {
    std::unique_lock lock(mutex_);
    workAvailable_.wait(lock, [&] { return stopping_ || started_ < requested_; });
    // Stopping is checked before pending work, so sounds asked for but not yet started are
    // abandoned.
    if (stopping_) return;
    const std::size_t slot = started_++ % capacity_;
    Result& result = results_[slot];
    lock.unlock();

    // The slot is this worker's alone until it is marked ready.
    renderSound(result.sound.state);
    // The samples encoded here are read from this worker's own workspace, the one bound at the top
    // of work.
    encodeSound(format_, workspace.samples, result.encoded);
    if (result.samples) *result.samples = workspace.samples;

    lock.lock();
    ready_[slot] = true;
    // The writer waits only for the oldest sound; other sounds finishing need not wake it.
    const bool oldestReady = slot == released_ % capacity_;
    lock.unlock();
    if (oldestReady) soundReady_.notify_all();
  }
}

}  // namespace corvane
