// A character platform for the agent's tests: every request is carried out
// at once and written into `requests` ("Play Greet", "Speak Hello.",
// "MoveTo 0 0 5"...). A request whose text starts with one of `failing`
// fails, and is still written down, marked "failed".
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "modules/agent/CharacterPort.h"

namespace zerelda {

// Keeps the character's state in plain fields that a test can read and set. Every platform request
// goes through Do, so it is written down or marked "failed".
class FakeCharacterPlatform : public CharacterPlatform {
 public:
  class Body : public Character {
   public:
    explicit Body(FakeCharacterPlatform& platform) : platform_(platform) {}
    Text Name() override { return name; }
    bool Visible() override { return visible; }
    // Visibility is set only when the request succeeds; the assignment inside && leaves the
    // expression true.
    bool Show() override { return Do("Show") && (visible = true); }
    bool Hide() override {
      if (!Do("Hide")) return false;
      visible = false;
      return true;
    }
    bool Play(TextView animation) override { return Do("Play " + ToUtf8(animation)); }
    // Like Show, a successful Speak makes the body visible, while a failed one leaves visibility
    // as it was.
    bool Speak(TextView text) override { return Do("Speak " + ToUtf8(text)) && (visible = true); }
    // The position changes only when the move succeeds, so a failing "MoveTo" leaves Left and Top
    // unchanged.
    bool MoveTo(int x, int y, int speed) override {
      if (!Do("MoveTo " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(speed))) return false;
      left = x;
      top = y;
      return true;
    }
    void Stop() override { Do("Stop"); }
    int Left() override { return left; }
    int Top() override { return top; }
    int Width() override { return width; }
    int Height() override { return height; }
    // SetLeft and SetTop ignore the result of Do, so the body moves even when the request is
    // marked failed.
    void SetLeft(int x) override {
      Do("Left " + std::to_string(x));
      left = x;
    }
    void SetTop(int y) override {
      Do("Top " + std::to_string(y));
      top = y;
    }

    // Tests set these directly to place or resize her; 128 by 160 is the size unless a test
    // changes it.
    Text name = U"Zerelda";
    bool visible = false;
    int left = 0;
    int top = 0;
    int width = 128;
    int height = 160;

   private:
    bool Do(const std::string& request) { return platform_.Do(request); }
    FakeCharacterPlatform& platform_;
  };

  bool Connect() override { return Do("Connect"); }
  // The options sheet is closed whether or not the request failed.
  void Disconnect() override {
    Do("Disconnect");
    optionsVisible = false;
  }
  // Any id gets the same single body, hidden, or null when the request fails; the file name is
  // appended only when one is given.
  Character* Load(TextView id, TextView fileName) override {
    if (!Do("Load " + ToUtf8(id) + (fileName.empty() ? "" : " " + ToUtf8(fileName)))) return nullptr;
    body.visible = false;
    return &body;
  }
  void Unload(TextView id) override { Do("Unload " + ToUtf8(id)); }
  bool OptionsVisible() override { return optionsVisible; }
  void SetOptionsVisible(bool visible) override {
    Do(visible ? "Options on" : "Options off");
    optionsVisible = visible;
  }
  bool ShowDefaultCharacterDialog() override { return Do("Dialog"); }
  ScreenSize Screen() override { return screen; }

  // The requests since the last call.
  std::vector<std::string> Take() { return std::exchange(requests, {}); }

  std::vector<std::string> requests;
  std::vector<std::string> failing;
  ScreenSize screen{1024, 768};
  bool optionsVisible = false;
  // The body refers back to the platform only to route its requests through Do.
  Body body{*this};

 private:
  // Prefixes are checked in order and the first match fails the request; with no prefixes, every
  // request succeeds.
  bool Do(const std::string& request) {
    for (const std::string& prefix : failing) {
      if (request.starts_with(prefix)) {
        requests.push_back(request + " failed");
        return false;
      }
    }
    requests.push_back(request);
    return true;
  }
};

}  // namespace zerelda
