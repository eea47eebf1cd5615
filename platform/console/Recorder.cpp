/*
 * Writes the transcript of a run without a window. Chat lines, "why" explanations and desktop
 * actions all go to one stream, either as readable lines or as one JSON object per line stamped
 * with the elapsed seconds. The recording launcher and message boxes log what they would do
 * instead of doing it. Each write is flushed, so the transcript is up to date while the run goes
 * on.
 */
#include "console/Recorder.h"

#include <cstdio>

namespace zerelda {

namespace {

// Drops carriage returns, so "a\r\nb" is written as "a\nb".
std::string Plain(TextView text) {
  std::string out;
  for (char c : ToUtf8(text)) {
    if (c != '\r') out.push_back(c);
  }
  return out;
}

}  // namespace

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out += buffer;
        } else {
          out.push_back(ch);
        }
    }
  }
  return out + "\"";
}

std::string SecondsText(double seconds) {
  char buffer[32];
  // Two decimals: 1.5 seconds becomes "1.50".
  std::snprintf(buffer, sizeof buffer, "%.2f", seconds);
  return buffer;
}

void Transcript::Line(const std::string& key, TextView text) {
  if (format_ == Format::Json) {
    out_ << "{\"t\": " << SecondsText(elapsed_()) << ", \"" << key << "\": " << JsonString(ToUtf8(text)) << "}\n";
  } else {
    // In plain mode only the "user" key is labelled "You: "; every other key is labelled "Zerelda:
    // ".
    out_ << (key == "user" ? "You: " : "Zerelda: ") << Plain(text) << "\n";
  }
  out_.flush();
}

void Transcript::UserPosted(TextView text) {
  // User lines can be hidden; bot lines are always written.
  if (showUser_) Line("user", text);
}

void Transcript::BotPosted(TextView text) { Line("text", text); }

void Transcript::Why(TextView in, TextView step, std::optional<double> score, std::optional<int> rank) {
  if (!showWhy_) return;
  std::vector<ActionField> fields = {ActionField::Of("in", ToUtf8(in)), ActionField::Of("step", ToUtf8(step))};
  char buffer[32];
  if (score) {
    // %g gives a short form: 0.5 becomes "0.5".
    std::snprintf(buffer, sizeof buffer, "%g", *score);
    fields.push_back(ActionField::Of("score", buffer));
  }
  if (rank) fields.push_back(ActionField::Of("rank", std::to_string(*rank)));
  if (format_ == Format::Json) {
    out_ << "{\"t\": " << SecondsText(elapsed_()) << ", \"do\": \"why\", \"in\": " << JsonString(ToUtf8(in))
         << ", \"step\": " << JsonString(ToUtf8(step));
    // The score is the third field because "in" and "step" always come first; in JSON it is
    // written bare, as a number.
    if (score) out_ << ", \"score\": " << fields[2].text;
    if (rank) out_ << ", \"rank\": " << *rank;
    out_ << "}\n";
    out_.flush();
    return;
  }
  Action("why", fields);
}

void Transcript::Action(const std::string& kind, const std::vector<ActionField>& fields) {
  if (format_ == Format::Json) {
    out_ << "{\"t\": " << SecondsText(elapsed_()) << ", \"do\": " << JsonString(kind);
    for (const ActionField& field : fields) {
      out_ << ", " << JsonString(field.name) << ": ";
      if (field.isBool) {
        out_ << (field.flag ? "true" : "false");
      } else if (field.isNumber) {
        out_ << field.text;
      } else if (field.isList) {
        out_ << "[";
        // JSON lists are separated by commas and quoted; plain lists are separated by spaces and
        // unquoted.
        for (std::size_t k = 0; k < field.list.size(); ++k) out_ << (k ? ", " : "") << JsonString(field.list[k]);
        out_ << "]";
      } else {
        out_ << JsonString(field.text);
      }
    }
    out_ << "}\n";
  } else {
    out_ << "* " << kind;
    for (const ActionField& field : fields) {
      out_ << " " << field.name << "=";
      if (field.isBool) {
        out_ << (field.flag ? "true" : "false");
      } else if (field.isNumber) {
        out_ << field.text;
      } else if (field.isList) {
        out_ << "[";
        for (std::size_t k = 0; k < field.list.size(); ++k) out_ << (k ? " " : "") << field.list[k];
        out_ << "]";
      } else {
        // Plain text fields are quoted and escaped after their carriage returns are removed.
        out_ << JsonString(Plain(FromUtf8(field.text)));
      }
    }
    out_ << "\n";
  }
  out_.flush();
}

bool RecordingLauncher::Start(const std::vector<std::string>& args) {
  // Starting a program is always reported as a success.
  log_.Action("launch", {ActionField::ListOf("args", args)});
  return true;
}

void RecordingLauncher::Open(const std::string& target) {
  log_.Action("launch", {ActionField::ListOf("args", {"xdg-open", target})});
}

BoxAnswer RecordingBoxes::Show(TextView title, TextView text, BoxButtons buttons, BoxIcon icon, bool defaultNo) {
  log_.Action("box", {ActionField::Of("title", ToUtf8(title)), ActionField::Of("text", ToUtf8(text))});
  // Only Stop boxes with an Ok button are echoed to the error stream.
  if (errors_ && icon == BoxIcon::Stop && buttons == BoxButtons::Ok) {
    *errors_ << ToUtf8(title) << ": " << ToUtf8(text) << "\n";
  }
  // Ok boxes leave the preset answer for the next Yes/No box, which uses it once and then falls
  // back to its default button.
  if (buttons == BoxButtons::Ok) return BoxAnswer::Ok;
  const BoxAnswer answer = next_.value_or(defaultNo ? BoxAnswer::No : BoxAnswer::Yes);
  next_.reset();
  return answer;
}

}  // namespace zerelda
