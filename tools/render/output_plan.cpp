/*
 * Decides where a run's files go. The prepareOutput call resets the plan, picks either one named
 * file or a directory for default names, and creates the directories that choice needs. After
 * that, outputPathFor gives each state's path from the plan. Problems are returned as text, and an
 * empty string means success.
 */
#include "tools/render/output_plan.h"

#include <cstdio>
#include <system_error>

#include "tools/render/path_text.h"

namespace corvane {

namespace {

std::string createDirectories(const std::filesystem::path& directory) {
  // An empty directory stands for the current directory, so there is nothing to create.
  if (directory.empty()) return {};
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) return "cannot create directory '" + pathText(directory) + "': " + error.message();
  return {};
}

bool namesDirectory(std::uint32_t count, const std::filesystem::path& output) {
  std::error_code ignored;
  // A path ending in a separator has no file name, so "out/" counts as a directory even for one
  // sound. A missing path makes is_directory false, and the error is ignored.
  return count > 1 || !output.has_filename() || std::filesystem::is_directory(output, ignored);
}

}  // namespace

std::string createParentDirectories(const std::filesystem::path& file) { return createDirectories(file.parent_path()); }

std::string defaultFileName(std::uint32_t state, std::string_view extension) {
  char name[24];
  // 24 bytes hold "corvane-", eight digits and the terminator. For example, state 0xABCD gives
  // "corvane-0000abcd".
  std::snprintf(name, sizeof name, "corvane-%08x", static_cast<unsigned>(state));
  return std::string(name) + std::string(extension);
}

std::string prepareOutput(const std::optional<std::filesystem::path>& outputOption, std::uint32_t count,
                          std::string_view extension, OutputPlan& plan) {
  // The plan is reset first so a plan reused from an earlier call keeps no old file or directory.
  plan = OutputPlan{};
  plan.extension = extension;
  if (!outputOption) return {};
  const std::filesystem::path& output = *outputOption;
  if (namesDirectory(count, output)) {
    plan.directory = output;
    return createDirectories(output);
  }
  plan.file = output;
  return createDirectories(output.parent_path());
}

std::filesystem::path outputPathFor(const OutputPlan& plan, std::uint32_t state) {
  // A named file is set only when the count is at most one, and it is returned for any state.
  if (plan.file) return *plan.file;
  return plan.directory / defaultFileName(state, plan.extension);
}

}  // namespace corvane
