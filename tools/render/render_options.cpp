/*
 * Parses the render tool's arguments into ParsedArguments through a table of option specs. Each
 * spec pairs a short and a long name with an apply function that checks the value and sets one
 * field. ArgumentParser walks the arguments in order and sends long forms ("--name",
 * "--name=value") and grouped short forms ("-qn5") to the table. Parsing stops at the first error,
 * at a help or version request, or at "--". Because each apply just assigns, a repeated option's
 * last value wins.
 */
#include "tools/render/render_options.h"

#include <array>
#include <cstdint>
#include <string>

#include "tools/render/argument_values.h"
#include "tools/render/path_text.h"
#include "ui/display/picture.h"

namespace corvane {

namespace {

// Applies an option's value to the result; returns the problem, or an empty string.
using ApplyOption = std::string (*)(ParsedArguments& parsed, std::string_view value);

struct OptionSpec {
  // The apply function receives an empty value for options that take none.
  char shortName;  // 0: long form only
  std::string_view longName;
  bool takesValue;
  ApplyOption apply;
};

// Builds "a, b, c" in VoiceId order for the unknown-voice message, casting each index from 0 to
// kVoiceCount - 1.
std::string voiceNameList() {
  std::string list;
  for (int i = 0; i < kVoiceCount; ++i) {
    if (i > 0) list += ", ";
    list += voiceName(static_cast<VoiceId>(i));
  }
  return list;
}

std::string applyState(ParsedArguments& parsed, std::string_view value) {
  const ParsedNumber n = parseWholeNumber(value, 0xFFFFFFFFu);
  // A status other than Ok or TooLarge leaves the switch and gets the not-a-number message below.
  switch (n.status) {
    case NumberStatus::Ok:
      parsed.options.state = static_cast<std::uint32_t>(n.value);
      return {};
    case NumberStatus::TooLarge:
      return "state " + inQuotes(value) + " does not fit in 32 bits (0 to 4294967295)";
    case NumberStatus::NotANumber:
      break;
  }
  return "state " + inQuotes(value) + " is not a number (decimal or 0x hex, 0 to 4294967295)";
}

std::string applyCount(ParsedArguments& parsed, std::string_view value) {
  const ParsedNumber n = parseWholeNumber(value, kMaxSoundCount);
  // Zero is checked first because it parses as Ok. The TooLarge check comes before the general
  // failure so that case gets its own message.
  if (n.status == NumberStatus::Ok && n.value == 0) return "count must be at least 1";
  if (n.status == NumberStatus::TooLarge) return "count " + inQuotes(value) + " is too large (at most 4294967295)";
  if (n.status != NumberStatus::Ok) return "count " + inQuotes(value) + " is not a positive whole number";
  parsed.options.count = static_cast<std::uint32_t>(n.value);
  return {};
}

std::string applyOffset(ParsedArguments& parsed, std::string_view value) {
  // Offset takes the full 64-bit range, and zero is allowed.
  const ParsedNumber n = parseWholeNumber(value, UINT64_MAX);
  if (n.status == NumberStatus::TooLarge) return "offset " + inQuotes(value) + " is too large";
  if (n.status != NumberStatus::Ok) return "offset " + inQuotes(value) + " is not a whole number";
  parsed.options.offset = n.value;
  return {};
}

std::string applyJobs(ParsedArguments& parsed, std::string_view value) {
  const ParsedNumber n = parseWholeNumber(value, kMaxJobs);
  // Jobs is bounded by kMaxJobs, and zero is rejected before the range and format checks.
  if (n.status == NumberStatus::Ok && n.value == 0) return "jobs must be at least 1";
  if (n.status == NumberStatus::TooLarge) {
    return "jobs " + inQuotes(value) + " is too large (at most " + std::to_string(kMaxJobs) + ")";
  }
  if (n.status != NumberStatus::Ok) return "jobs " + inQuotes(value) + " is not a positive whole number";
  parsed.options.jobs = static_cast<std::uint32_t>(n.value);
  return {};
}

std::string applyManifest(ParsedArguments& parsed, std::string_view value) {
  // An empty value comes from "--manifest=" or an empty next argument.
  if (value.empty()) return "manifest path is empty";
  parsed.options.manifest = pathFromArgument(value);
  return {};
}

std::string applyOutput(ParsedArguments& parsed, std::string_view value) {
  // An empty value comes from "--output=" or an empty next argument.
  if (value.empty()) return "output path is empty";
  parsed.options.output = pathFromArgument(value);
  return {};
}

std::string applyPicture(ParsedArguments& parsed, std::string_view value) {
  // Availability is checked before the value, so in a build without pictures even an empty path
  // reports the missing support.
  if (!picturesAvailable()) return "--picture is not available in this build (it was built without libpng)";
  if (value.empty()) return "picture path is empty";
  parsed.options.picture = pathFromArgument(value);
  return {};
}

std::string applyFormat(ParsedArguments& parsed, std::string_view value) {
  const auto format = sampleFormatFromName(value);
  if (!format) return "unknown format " + inQuotes(value) + " (pcm16, float32 or f64)";
  parsed.options.format = *format;
  return {};
}

std::string applyVoice(ParsedArguments& parsed, std::string_view value) {
  const auto voice = voiceFromName(value);
  if (!voice) return "unknown voice " + inQuotes(value) + " (" + voiceNameList() + ")";
  parsed.options.voice = *voice;
  return {};
}

// Flag options ignore the value. Both parse paths pass an empty one, after rejecting "--force=x".
std::string applyForce(ParsedArguments& parsed, std::string_view) {
  parsed.options.force = true;
  return {};
}

std::string applyQuiet(ParsedArguments& parsed, std::string_view) {
  parsed.options.quiet = true;
  return {};
}

std::string applyHelp(ParsedArguments& parsed, std::string_view) {
  // Setting the request ends the loop in run, so arguments after --help, even malformed ones, are
  // never looked at.
  parsed.request = RenderRequest::Help;
  return {};
}

std::string applyVersion(ParsedArguments& parsed, std::string_view) {
  parsed.request = RenderRequest::Version;
  return {};
}

// Lookups scan this table in order and return the first match, so a repeated name would reach only
// its first entry.
constexpr std::array<OptionSpec, 13> kOptions = {{
    {'s', "state", true, applyState},
    {'n', "count", true, applyCount},
    {0, "offset", true, applyOffset},
    {'j', "jobs", true, applyJobs},
    {'o', "output", true, applyOutput},
    {'f', "format", true, applyFormat},
    {0, "voice", true, applyVoice},
    {0, "picture", true, applyPicture},
    {0, "manifest", true, applyManifest},
    {0, "force", false, applyForce},
    {'q', "quiet", false, applyQuiet},
    {0, "help", false, applyHelp},
    {0, "version", false, applyVersion},
}};

const OptionSpec* findLong(std::string_view name) {
  for (const OptionSpec& spec : kOptions) {
    // Names are compared whole, so abbreviations such as "--cou" are unknown options.
    if (spec.longName == name) return &spec;
  }
  return nullptr;
}

const OptionSpec* findShort(char name) {
  for (const OptionSpec& spec : kOptions) {
    // The nonzero check keeps a NUL byte in a group from matching the long-only entries, whose
    // shortName is 0.
    if (spec.shortName != 0 && spec.shortName == name) return &spec;
  }
  return nullptr;
}

// Walks the arguments; each parse step consumes one argument, plus the next when it is a value.
class ArgumentParser {
 public:
  explicit ArgumentParser(std::span<const std::string_view> args) : args_(args) {}

  ParsedArguments run() {
    // The loop runs until the arguments are used up, an apply or parse step sets an error, or a
    // flag changes the request from Render.
    while (next_ < args_.size() && parsed_.error.empty() && parsed_.request == RenderRequest::Render) {
      const std::string_view arg = args_[next_++];
      // "--" ends the options. Nothing may follow it, because the tool takes no positional
      // arguments.
      if (arg == "--") {
        if (next_ < args_.size()) parsed_.error = "unexpected argument " + inQuotes(args_[next_]);
        break;
      }
      if (arg.starts_with("--")) {
        parseLong(arg.substr(2));
      } else if (arg.size() > 1 && arg[0] == '-') {
        parseShortGroup(arg.substr(1));
      } else {
        parsed_.error = "unexpected argument " + inQuotes(arg);
      }
    }
    return parsed_;
  }

 private:
  void parseLong(std::string_view body) {
    // The body is split at the first '=', so "--output=a=b" gives name "output" and value "a=b".
    const std::size_t equals = body.find('=');
    const std::string_view name = body.substr(0, equals);
    const OptionSpec* spec = findLong(name);
    if (!spec) {
      parsed_.error = "unknown option " + inQuotes("--" + std::string(name));
      return;
    }
    const std::string shown = "--" + std::string(name);
    if (!spec->takesValue) {
      // An '=' with nothing after it still counts, so "--force=" is an error.
      if (equals != std::string_view::npos) {
        parsed_.error = "option " + inQuotes(shown) + " takes no value";
        return;
      }
      parsed_.error = spec->apply(parsed_, {});
      return;
    }
    if (equals != std::string_view::npos) {
      // "--output=" passes an empty value, which the apply function itself rejects.
      parsed_.error = spec->apply(parsed_, body.substr(equals + 1));
    } else {
      // The next argument is taken as the value even when it starts with '-', so "--output -q"
      // makes "-q" the path.
      applyNextArgument(*spec, shown);
    }
  }

  // Letters apply left to right. "-qn5" sets quiet and then count 5. "-qn" takes the count from
  // the next argument. "-nq" passes "q" as the count, which fails.
  void parseShortGroup(std::string_view group) {
    for (std::size_t i = 0; i < group.size(); ++i) {
      const OptionSpec* spec = findShort(group[i]);
      if (!spec) {
        parsed_.error = "unknown option " + inQuotes(std::string("-") + group[i]);
        return;
      }
      if (!spec->takesValue) {
        parsed_.error = spec->apply(parsed_, {});
        // A failing flag stops the group at once, so later letters are not applied.
        if (!parsed_.error.empty()) return;
        continue;
      }
      // The rest of the group is the value; when nothing is left, the next argument is.
      if (i + 1 < group.size()) {
        parsed_.error = spec->apply(parsed_, group.substr(i + 1));
      } else {
        applyNextArgument(*spec, std::string("-") + group[i]);
      }
      // A value-taking option ends the group whether its value came from the rest of the group or
      // from the next argument.
      return;
    }
  }

  void applyNextArgument(const OptionSpec& spec, const std::string& shown) {
    if (next_ >= args_.size()) {
      parsed_.error = "option " + inQuotes(shown) + " needs a value";
      return;
    }
    // next_ is moved past the value so that run does not parse it again as an option.
    parsed_.error = spec.apply(parsed_, args_[next_++]);
  }

  std::span<const std::string_view> args_;
  std::size_t next_ = 0;
  ParsedArguments parsed_;
};

}  // namespace

// Each call builds a fresh parser, so no state carries over between calls.
ParsedArguments parseRenderArguments(std::span<const std::string_view> args) {
  return ArgumentParser(args).run();
}

}  // namespace corvane
