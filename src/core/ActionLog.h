// What the modules ask of the desktop, as script mode records it in the
// transcript: one action is a kind and its named fields, in order. The
// modules' recorder views write here; the transcript implements it.
#pragma once

#include <string>
#include <vector>

namespace zerelda {

struct ActionField {
  std::string name;
  std::string text;
  std::vector<std::string> list;
  bool isList = false;
  bool isBool = false;
  bool flag = false;
  bool isNumber = false;

  static ActionField Of(std::string name, std::string text) { return {std::move(name), std::move(text)}; }
  static ActionField ListOf(std::string name, std::vector<std::string> list) {
    ActionField field{std::move(name)};
    field.list = std::move(list);
    field.isList = true;
    return field;
  }
  // A whole number, written without quotes.
  static ActionField NumberOf(std::string name, long long number) {
    ActionField field{std::move(name), std::to_string(number)};
    field.isNumber = true;
    return field;
  }
  static ActionField FlagOf(std::string name, bool flag) {
    ActionField field{std::move(name)};
    field.isBool = true;
    field.flag = flag;
    return field;
  }
};

class ActionLog {
 public:
  virtual ~ActionLog() = default;
  virtual void Action(const std::string& kind, const std::vector<ActionField>& fields) = 0;
};

}  // namespace zerelda
