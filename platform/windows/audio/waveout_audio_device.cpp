// The sound device on waveOut: the default device plays the ring through one header that loops for
// the whole run, and the played bytes are read with waveOutGetPosition. No callback, nothing queued
// or re-submitted while the program runs.
#include <windows.h>
#include <mmsystem.h>

#include <atomic>
#include <mutex>

#include "platform/audio_device.h"

namespace corvane {
namespace {

// How often a lost device is looked for again, and how often an open one is asked whether it is
// still there (the refill thread reads the position every millisecond anyway).
constexpr DWORD kReopenIntervalMs = 250;
constexpr DWORD kHealthCheckIntervalMs = 50;
// 4,294,967,295 passes of the ring: about 55 years at 408 ms a pass.
constexpr DWORD kEndlessLoops = 0xFFFFFFFF;

// Set before a device starts and cleared after it has stopped.
std::uint8_t* ringData = nullptr;
std::size_t ringSize = 0;

// The device and its one header; changed only while no other thread reads the position (open and
// close) or by the thread that keeps the device open, under positionLock.
std::mutex positionLock;
HWAVEOUT device = nullptr;
WAVEHDR loopHeader{};
// The device's 32-bit count carried past its wraps, plus what earlier devices played.
std::uint64_t playedBefore = 0;  // bytes played by devices closed before this one
std::uint64_t playedNow = 0;     // bytes played by the open device, as last read
std::atomic<std::uint64_t> bytesPlayed{0};
DWORD lastOpenAttempt = 0;
DWORD lastHealthCheck = 0;
bool deviceLost = false;  // the last position read failed

// Opens the default device and starts the ring; false (nothing to release) when there is none.
bool startDevice() {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = kAudioChannels;
  format.nSamplesPerSec = kAudioFrameRate;
  format.nAvgBytesPerSec = kAudioFrameRate * kAudioFrameBytes;
  format.nBlockAlign = kAudioFrameBytes;
  format.wBitsPerSample = 16;
  format.cbSize = 0;
  HWAVEOUT opened = nullptr;
  if (waveOutOpen(&opened, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) return false;

  loopHeader = WAVEHDR{};
  loopHeader.lpData = reinterpret_cast<LPSTR>(ringData);
  loopHeader.dwBufferLength = static_cast<DWORD>(ringSize);
  loopHeader.dwFlags = WHDR_BEGINLOOP | WHDR_ENDLOOP;
  loopHeader.dwLoops = kEndlessLoops;
  if (waveOutPrepareHeader(opened, &loopHeader, sizeof loopHeader) != MMSYSERR_NOERROR ||
      waveOutWrite(opened, &loopHeader, sizeof loopHeader) != MMSYSERR_NOERROR) {
    waveOutReset(opened);
    waveOutUnprepareHeader(opened, &loopHeader, sizeof loopHeader);
    waveOutClose(opened);
    return false;
  }
  device = opened;
  playedNow = 0;
  deviceLost = false;
  return true;
}

void stopDevice() {
  if (device == nullptr) return;
  waveOutReset(device);
  waveOutUnprepareHeader(device, &loopHeader, sizeof loopHeader);
  waveOutClose(device);
  device = nullptr;
  // A new device starts the ring from its first byte: count on from the next whole pass, so that the
  // count keeps pointing at the place in the ring the device plays.
  const std::uint64_t total = playedBefore + playedNow;
  playedBefore = (total + ringSize - 1) / ringSize * ringSize;
  playedNow = 0;
  bytesPlayed.store(playedBefore, std::memory_order_release);
}

// Reads the device's position; false when the device no longer answers.
bool readPosition() {
  MMTIME time{};
  time.wType = TIME_BYTES;
  if (waveOutGetPosition(device, &time, sizeof time) != MMSYSERR_NOERROR) {
    deviceLost = true;
    return false;
  }
  if (time.wType != TIME_BYTES) return true;  // a device that cannot count bytes: nothing learnt
  playedNow = extendByteCount(playedNow, time.u.cb);
  bytesPlayed.store(playedBefore + playedNow, std::memory_order_release);
  return true;
}

}  // namespace

bool openAudioDevice(const std::uint8_t* ring, std::size_t ringBytes) {
  const std::lock_guard lock(positionLock);
  if (ringData != nullptr) return true;  // already open (or being reopened)
  if (ring == nullptr || ringBytes == 0 || ringBytes % kAudioFrameBytes != 0) return false;
  // waveOut reads the buffer only; its header merely is not declared const.
  ringData = const_cast<std::uint8_t*>(ring);
  ringSize = ringBytes;
  lastOpenAttempt = GetTickCount();
  if (!startDevice()) {
    ringData = nullptr;
    ringSize = 0;
    return false;
  }
  return true;
}

void closeAudioDevice() {
  const std::lock_guard lock(positionLock);
  if (ringData == nullptr) return;
  stopDevice();
  ringData = nullptr;
  ringSize = 0;
}

std::uint64_t audioBytesPlayed() {
  {
    const std::lock_guard lock(positionLock);
    if (device != nullptr) readPosition();
  }
  return bytesPlayed.load(std::memory_order_acquire);
}

void audioRingWritten() {
  // The device's own thread reads the ring; publish the refill before it gets there.
  std::atomic_thread_fence(std::memory_order_release);
}

void keepAudioDeviceOpen() {
  const std::lock_guard lock(positionLock);
  if (ringData == nullptr) return;  // never opened: the program runs silent
  const DWORD now = GetTickCount();
  // Unsigned differences: right across the wrap of the tick count.
  if (device != nullptr && !deviceLost) {
    if (now - lastHealthCheck < kHealthCheckIntervalMs) return;
    lastHealthCheck = now;
    if (readPosition()) return;
  }
  if (now - lastOpenAttempt < kReopenIntervalMs) return;
  lastOpenAttempt = now;
  stopDevice();
  startDevice();
}

}  // namespace corvane
