#include "tools/render/render_run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <thread>

#include "export/safe_file.h"
#include "export/sample_format.h"
#include "synth/random_source.h"
#include "synth/sample_buffer.h"
#include "synth/sound_chain.h"
#include "synth/sound_line.h"
#include "tools/render/batch_renderer.h"
#include "tools/render/output_plan.h"
#include "tools/render/path_text.h"
#include "tools/render/progress_line.h"
#include "tools/render/sound_manifest.h"
#include "tools/render/usage.h"
#include "ui/display/picture.h"

namespace corvane {

namespace {

constexpr std::string_view kProgram = "corvane-render: ";

std::string writeProblem(const std::filesystem::path& path, std::error_code error) {
  if (!error) return {};
  const std::string name = inQuotes(pathText(path));
  if (error == std::errc::file_exists) return name + " already exists (--force replaces it)";
  return "cannot write " + name + ": " + error.message();
}

ExistingFile existingFilePolicy(const RenderOptions& options) {
  return options.force ? ExistingFile::Replace : ExistingFile::Keep;
}

// An existing manifest is kept unless --force is given: say so before any sound is made.
std::string prepareManifest(const std::filesystem::path& path, const RenderOptions& options) {
  std::error_code ignored;
  if (!options.force && std::filesystem::exists(std::filesystem::symlink_status(path, ignored))) {
    return writeProblem(path, std::make_error_code(std::errc::file_exists));
  }
  return createParentDirectories(path);
}

std::string writeManifest(const SoundManifest& manifest, const RenderOptions& options) {
  const std::string& text = manifest.text();
  const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(text.data()), text.size());
  return writeProblem(manifest.path(), writeFileSafely(manifest.path(), bytes, existingFilePolicy(options)));
}

int interruptSignal(const RenderContext& context) {
  return context.interrupted ? context.interrupted->load(std::memory_order_relaxed) : 0;
}

// One thread per core unless told; never more threads than sounds.
int jobsFor(const RenderOptions& options) {
  std::uint32_t jobs = options.jobs;
  if (jobs == 0) jobs = std::max(1u, std::thread::hardware_concurrency());
  return static_cast<int>(std::min(jobs, options.count));
}

}  // namespace

std::uint32_t stateFromClock() {
  const auto ticks = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

int runRender(const RenderOptions& options, std::ostream& out, std::ostream& err, const RenderContext& context) {
  const std::uint32_t firstState = options.state ? *options.state : stateFromClock();
  if (!options.state && !options.quiet) {
    err << kProgram << "state " << stateText(firstState) << " taken from the clock\n";
  }

  OutputPlan sounds;
  OutputPlan pictures;
  std::string problem = prepareOutput(options.output, options.count, fileExtension(options.format), sounds);
  if (problem.empty() && options.picture) problem = prepareOutput(options.picture, options.count, ".png", pictures);
  std::optional<SoundManifest> manifest;
  if (problem.empty() && options.manifest) {
    problem = prepareManifest(*options.manifest, options);
    manifest.emplace(*options.manifest);
  }
  if (!problem.empty()) {
    err << kProgram << problem << '\n';
    return kExitFailure;
  }

  ProgressLine progress(err, context.progress && !options.quiet && options.count > 1, options.count);
  // Messages start on a line of their own, not after the progress text. The manifest lists the
  // sounds written, however the run ends.
  auto finish = [&](const std::string& message, int status) {
    progress.clear();
    if (!message.empty()) err << kProgram << message << '\n';
    if (manifest) {
      if (const std::string manifestProblem = writeManifest(*manifest, options); !manifestProblem.empty()) {
        err << kProgram << manifestProblem << '\n';
        if (status == kExitSuccess) status = kExitFailure;
      }
    }
    return status;
  };

  SoundChain chain(firstState, options.voice);
  auto searchFailed = [&] {
    return "no " + std::string(voiceName(*options.voice)) + " among " + std::to_string(kMaxSkippedSounds + 1) +
           " sounds in a row from state " + stateText(chain.searchStart());
  };
  // The sounds before the offset are passed over with the draw-only pass: no synthesis.
  for (std::uint64_t skipped = 0; skipped < options.offset; ++skipped) {
    if (!chain.next()) return finish(searchFailed(), kExitFailure);
    if (interruptSignal(context) != 0) break;  // reported below, before the first sound
  }

  BatchRenderer renderer(jobsFor(options), options.format, options.picture.has_value());
  std::uint32_t requested = 0;
  bool chainEnded = false;
  // Keeps the workers busy: every sound of the chain up to the room they have is asked for ahead.
  auto requestAhead = [&] {
    while (requested < options.count && !chainEnded && renderer.hasRoom()) {
      const std::optional<RenderedSound> next = chain.next();
      if (!next) {
        chainEnded = true;
        break;
      }
      renderer.request(*next);
      ++requested;
    }
  };

  for (std::uint32_t written = 0; written < options.count; ++written) {
    if (const int signal = interruptSignal(context); signal != 0) {
      out.flush();
      return finish("interrupted after " + std::to_string(written) + " of " + std::to_string(options.count) + " sounds",
                    kExitInterruptedBase + signal);
    }
    progress.update(written);
    requestAhead();
    if (written == requested) return finish(searchFailed(), kExitFailure);

    const BatchRenderer::Result& result = renderer.oldest();
    const RenderedSound& sound = result.sound;
    const std::filesystem::path path = outputPathFor(sounds, sound.state);
    problem = writeProblem(path, writeFileSafely(path, result.encoded, existingFilePolicy(options)));
    if (!problem.empty()) return finish(problem, kExitFailure);
    if (manifest) manifest->add(path, sound);
    if (!options.quiet) {
      // On a shared screen the line goes above the progress text, which is drawn again after it.
      if (context.outputIsTerminal) progress.clear();
      out << soundLine(sound.state, sound.voice) << ' ' << pathText(path) << '\n';
      if (context.outputIsTerminal) out.flush();
    }
    // The sound is written and reported; a picture that fails after it ends the run all the same.
    if (options.picture) {
      // The picture shows the program's buffer and draws from the generator as the sound left it.
      sampleBuffer = *result.samples;
      randomSource.seed(sound.endState);
      const std::filesystem::path picturePath = outputPathFor(pictures, sound.state);
      problem = writeProblem(picturePath, writeDisplayPicture(picturePath, existingFilePolicy(options)));
      if (!problem.empty()) return finish(problem, kExitFailure);
    }
    renderer.releaseOldest();
  }

  out.flush();
  if (!out) return finish("cannot write to standard output", kExitFailure);
  return finish({}, kExitSuccess);
}

int runRenderCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
                     const RenderContext& context) {
  const ParsedArguments parsed = parseRenderArguments(args);
  if (!parsed.error.empty()) {
    err << kProgram << parsed.error << " (see --help)\n";
    return kExitUsage;
  }
  switch (parsed.request) {
    case RenderRequest::Help:
      printUsage(out);
      break;
    case RenderRequest::Version:
      printVersion(out);
      break;
    case RenderRequest::Render:
      return runRender(parsed.options, out, err, context);
  }
  out.flush();
  return out ? kExitSuccess : kExitFailure;
}

}  // namespace corvane
