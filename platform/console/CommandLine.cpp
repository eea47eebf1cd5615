/*
 * Reads the program's arguments and its ZERELDA_VOICE setting. ParseCommandLine walks the
 * arguments once, filling a CommandLine and returning the first error as text. ParseClock checks
 * --clock values, and UsageText is the help to show with an error. ParseVoiceChoice maps the voice
 * words to the engines to try, and VoiceChoiceFromEnvironment falls back to both engines for an
 * unset or unknown value.
 */
#include "console/CommandLine.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace zerelda {

const char* UsageText() {
  return "usage: zerelda [--console | --script FILE|-] [--home DIR] [--clock \"YYYY-MM-DD HH:MM:SS\"]\n"
         "               [--seed N] [--json] [--why] | --help | --version\n"
         "\n"
         "  (no option)      the window; the terminal chat when there is no display\n"
         "  --console        chat in the terminal\n"
         "  --script FILE    a conversation on a simulated clock (FILE, or - for standard input)\n"
         "  --home DIR       the program folder (default: $XDG_DATA_HOME/zerelda)\n"
         "  --clock TIME     the simulated start of a script, \"YYYY-MM-DD HH:MM:SS\"\n"
         "  --seed N         fixed randomness\n"
         "  --json           script output as JSON lines\n"
         "  --why            with every reply, say which step gave it and what it read\n"
         "  --help           this text\n"
         "  --version        the version\n";
}

std::optional<VoiceChoice> ParseVoiceChoice(const std::string& value) {
  // An empty value and "auto" both try both engines.
  if (value.empty() || value == "auto") return VoiceChoice{true, true};
  if (value == "speechd") return VoiceChoice{true, false};
  if (value == "flite") return VoiceChoice{false, true};
  if (value == "none") return VoiceChoice{false, false};
  return std::nullopt;
}

VoiceChoice VoiceChoiceFromEnvironment(std::ostream& errors) {
  const char* value = std::getenv("ZERELDA_VOICE");
  if (!value) return {};
  if (const auto choice = ParseVoiceChoice(value)) return *choice;
  errors << "zerelda: ZERELDA_VOICE=" << value << " is not one of auto, speechd, flite, none: trying both voices\n";
  return {};
}

std::optional<DateTime> ParseClock(const std::string& text) {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  char tail = 0;
  // The exact length and the digit check come first, because sscanf's %d alone would accept
  // leading spaces, signs and shorter fields.
  if (text.size() != 19) return std::nullopt;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const bool separator = k == 4 || k == 7 || k == 10 || k == 13 || k == 16;
    if (!separator && !std::isdigit(static_cast<unsigned char>(text[k]))) return std::nullopt;
  }
  // With the length fixed at 19, nothing is left for %c, so exactly six conversions are required.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail) != 6) {
    return std::nullopt;
  }
  // A space in the sscanf format matches any whitespace or none, so position 10 must be checked
  // for a real space here.
  if (text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':') return std::nullopt;
  // FromParts decides whether the fields make a real time.
  return DateTime::FromParts(year, month, day, hour, minute, second);
}

std::optional<std::string> ParseCommandLine(const std::vector<std::string>& args, CommandLine& line) {
  bool console = false;
  bool script = false;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    // Takes the next argument and advances k past it, so a value is never read as an option; at
    // the end of the arguments it fails.
    const auto value = [&](std::string& out) -> bool {
      if (k + 1 >= args.size()) return false;
      out = args[++k];
      return true;
    };
    std::string text;
    // Help and version return at once and ignore any arguments after them, even unknown ones.
    if (arg == "--help" || arg == "-h") {
      line.mode = CommandLine::Mode::Help;
      return std::nullopt;
    }
    if (arg == "--version") {
      line.mode = CommandLine::Mode::Version;
      return std::nullopt;
    }
    if (arg == "--console") {
      console = true;
    } else if (arg == "--script") {
      if (!value(line.script) || line.script.empty()) return "--script needs a file, or - for standard input";
      script = true;
    } else if (arg == "--home") {
      if (!value(line.home) || line.home.empty()) return "--home needs a folder";
    } else if (arg == "--clock") {
      if (!value(text)) return "--clock needs a time \"YYYY-MM-DD HH:MM:SS\"";
      line.clock = ParseClock(text);
      if (!line.clock) return "--clock: not a time of the form \"YYYY-MM-DD HH:MM:SS\": " + text;
    } else if (arg == "--seed") {
      // At most 19 digits keeps stoull within range: 9999999999999999999 is below 2^64, which has
      // 20 digits.
      if (!value(text) || text.empty() || text.size() > 19) return "--seed needs a whole number";
      for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return "--seed needs a whole number: " + text;
      }
      line.seed = std::stoull(text);
    } else if (arg == "--json") {
      line.json = true;
    } else if (arg == "--why") {
      line.why = true;
    } else {
      return "unknown option: " + arg;
    }
  }
  // Checked after the loop, so option order does not matter; a repeated option keeps its last
  // value.
  if (console && script) return "--console and --script cannot be used together";
  if (script) line.mode = CommandLine::Mode::Script;
  else if (console) line.mode = CommandLine::Mode::Console;
  return std::nullopt;
}

}  // namespace zerelda
