#include "tools/render/batch_renderer.h"

namespace corvane {

BatchRenderer::BatchRenderer(int threads, SampleFormat format)
    : format_(format),
      capacity_(2 * static_cast<std::size_t>(threads < 1 ? 1 : threads)),
      results_(std::make_unique<Result[]>(capacity_)),
      ready_(std::make_unique<bool[]>(capacity_)) {
  for (std::size_t i = 0; i < capacity_; ++i) results_[i].encoded.reserve(encodedSize(format));
  for (std::size_t i = 0; i < capacity_ / 2; ++i) workers_.emplace_back([this] { work(); });
}

BatchRenderer::~BatchRenderer() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  workAvailable_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

bool BatchRenderer::hasRoom() const {
  const std::lock_guard lock(mutex_);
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
  soundReady_.wait(lock, [&] { return ready_[slot]; });
  return results_[slot];
}

void BatchRenderer::releaseOldest() {
  const std::lock_guard lock(mutex_);
  ++released_;
}

void BatchRenderer::work() {
  for (;;) {
    std::unique_lock lock(mutex_);
    workAvailable_.wait(lock, [&] { return stopping_ || started_ < requested_; });
    if (stopping_) return;
    const std::size_t slot = started_++ % capacity_;
    Result& result = results_[slot];
    lock.unlock();

    // The slot is this worker's alone until it is marked ready.
    {
      const BoundWorkspace bound(result.workspace);
      renderSound(result.sound.state);
    }
    encodeSound(format_, result.workspace.samples, result.encoded);

    lock.lock();
    ready_[slot] = true;
    lock.unlock();
    soundReady_.notify_all();
  }
}

}  // namespace corvane
