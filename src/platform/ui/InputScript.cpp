/*
 * Reads a script of one command per line and plays it as touches, keys, text and window requests.
 * ParseInputScript() turns each good line into a ScriptCommand and each bad one into an error with
 * its line number, and carries on after errors. ScriptPlayer::CoPlay() then runs the commands in
 * order as a coroutine, queuing input and giving up a frame so that the input can be handled. It
 * reads the numbers without checking them, so commands built any other way must keep the parser's
 * counts and ranges.
 */
#include "platform/ui/InputScript.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/ui/UICamera.h"

namespace engine {
namespace {

// One row of the command table. The number counts matter only when takesText is false; a text
// command takes the whole rest of its line.
struct OpInfo {
  const char* name;
  ScriptCommand::Op op;
  int minNumbers, maxNumbers;
  bool takesText;
};

// CoPlay() indexes its numbers by these minimum counts, so lowering one means guarding the reads
// there. Only drag has an optional number, its duration.
const OpInfo kOps[] = {
    {"wait", ScriptCommand::Op::Wait, 1, 1, false},       {"frames", ScriptCommand::Op::Frames, 1, 1, false},
    {"tap", ScriptCommand::Op::Tap, 2, 2, false},         {"drag", ScriptCommand::Op::Drag, 4, 5, false},
    {"press", ScriptCommand::Op::Press, 2, 2, false},     {"move", ScriptCommand::Op::Move, 2, 2, false},
    {"release", ScriptCommand::Op::Release, 2, 2, false}, {"scroll", ScriptCommand::Op::Scroll, 3, 3, false},
    {"key", ScriptCommand::Op::Key, 0, 0, true},          {"type", ScriptCommand::Op::Type, 0, 0, true},
    {"screenshot", ScriptCommand::Op::Screenshot, 0, 0, true}, {"resize", ScriptCommand::Op::Resize, 2, 2, false},
    {"log", ScriptCommand::Op::Log, 0, 0, true},
    {"quit", ScriptCommand::Op::Quit, 0, 0, false},
};

// Carriage returns are stripped as well, so a script with Windows line ends parses the same.
std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  const size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Every number a command turns into frames, seconds or positions stays where a float and the
// loops over it are exact: "frames 1e10" or "wait nan" once overflowed a cast or never ended.
constexpr float kMaxFrames = 1e6f;
constexpr float kMaxSeconds = 3600.f;
constexpr float kMaxDragSeconds = 60.f;
constexpr float kMaxCoordinate = 1e5f;

// Gives the rest of an error sentence, or an empty string when the numbers are fine. The caller
// must have checked their count first, since n[0] is read unguarded.
std::string OutOfRange(const ScriptCommand& cmd) {
  using Op = ScriptCommand::Op;
  const auto& n = cmd.numbers;
  // std::stof accepts "nan" and "inf", so they are refused here for every command. The later
  // resize test relies on it: NaN passes both its comparisons and would reach the cast to int.
  for (float v : n)
    if (!std::isfinite(v)) return "takes finite numbers only";
  auto within = [](float v, float lo, float hi) { return v >= lo && v <= hi; };
  auto range = [](float lo, float hi) { return std::to_string(static_cast<long long>(lo)) + " to " + std::to_string(static_cast<long long>(hi)); };
  switch (cmd.op) {
    case Op::Frames:
      // Zero is allowed and waits for nothing; 2.5 is refused.
      if (!within(n[0], 0, kMaxFrames) || n[0] != std::floor(n[0])) return "wants a whole number from " + range(0, kMaxFrames);
      return {};
    case Op::Wait:
      if (!within(n[0], 0, kMaxSeconds)) return "wants seconds from " + range(0, kMaxSeconds);
      return {};
    case Op::Resize: return {};  // sizes have their own bounds, checked next
    default: break;
  }
  // Positions (and a scroll's amount), then a drag's duration.
  const size_t positions = cmd.op == Op::Drag ? 4 : n.size();
  for (size_t i = 0; i < positions; ++i)
    if (!within(n[i], -kMaxCoordinate, kMaxCoordinate)) return "wants positions from " + range(-kMaxCoordinate, kMaxCoordinate);
  if (cmd.op == Op::Drag && n.size() > 4 && !within(n[4], 0, kMaxDragSeconds))
    return "wants a duration from " + range(0, kMaxDragSeconds) + " seconds";
  return {};
}

}  // namespace

ParsedScript ParseInputScript(const std::string& source) {
  ParsedScript out;
  std::istringstream in(source);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    // Blank lines and comments are counted too, so the numbers in errors match an editor's.
    ++lineNo;
    const std::string line = Trim(raw);
    // A # starts a comment only as the first character of a line; further on it belongs to the
    // command's value.
    if (line.empty() || line[0] == '#') continue;
    const size_t sp = line.find_first_of(" \t");
    const std::string word = line.substr(0, sp);
    const std::string rest = sp == std::string::npos ? "" : Trim(line.substr(sp));
    const OpInfo* info = nullptr;
    for (const OpInfo& o : kOps)
      if (word == o.name) info = &o;
    auto fail = [&](const std::string& why) { out.errors.push_back("line " + std::to_string(lineNo) + ": " + why); };
    if (!info) {
      fail("unknown command '" + word + "'");
      continue;
    }
    ScriptCommand cmd;
    cmd.op = info->op;
    cmd.line = lineNo;
    if (info->takesText) {
      std::string text = rest;
      // One pair of quotes is removed after trimming, so `type " hi "` keeps its outer spaces.
      // There are no escapes: quotes inside stay as they are.
      if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
      // Tested after the quotes are gone, so `type ""` is refused as well. Only log may be empty.
      if (text.empty() && cmd.op != ScriptCommand::Op::Log) {
        fail("'" + word + "' needs a value");
        continue;
      }
      // Key names are resolved here just to reject unknown ones early; the player looks the name
      // up again when it sends the key.
      if (cmd.op == ScriptCommand::Op::Key && KeyFromName(text) == Key::None) {
        fail("unknown key '" + text + "'");
        continue;
      }
      cmd.text = text;
    } else {
      std::istringstream nums(rest);
      std::string tok;
      bool bad = false;
      while (nums >> tok) {
        try {
          size_t used = 0;
          cmd.numbers.push_back(std::stof(tok, &used));
          // std::stof stops at the first character it cannot use: "12px" gives 12 with 2 of 4
          // characters used, which marks the line as bad.
          if (used != tok.size()) bad = true;
        } catch (const std::exception&) {
          // Reached when a word does not start with a number or its value does not fit a float.
          bad = true;
        }
      }
      const int n = static_cast<int>(cmd.numbers.size());
      if (bad || n < info->minNumbers || n > info->maxNumbers) {
        fail("'" + word + "' takes " + std::to_string(info->minNumbers) +
             (info->maxNumbers != info->minNumbers ? " to " + std::to_string(info->maxNumbers) : "") + " numbers");
        continue;
      }
      // Must follow the count check, because OutOfRange() reads numbers by position.
      if (const std::string why = OutOfRange(cmd); !why.empty()) {
        fail("'" + word + "' " + why);
        continue;
      }
      // The same bounds as --size: whole pixels, at least one, at most a texture's edge.
      if (cmd.op == ScriptCommand::Op::Resize &&
          std::any_of(cmd.numbers.begin(), cmd.numbers.end(),
                      [](float v) { return v < 1 || v > 16384 || v != static_cast<float>(static_cast<int>(v)); })) {
        fail("'resize' takes a width and a height in whole pixels, 1 to 16384");
        continue;
      }
    }
    out.commands.push_back(std::move(cmd));
  }
  return out;
}

void ScriptPlayer::Start() { StartRoutine(CoPlay()); }

// Script positions are in the main camera's virtual units. Without a camera they pass through
// unchanged as screen pixels.
Vec2 ScriptPlayer::ToScreen(float x, float y) const {
  const UICamera* cam = UICamera::main();
  return cam ? cam->VirtualToScreen({x, y}) : Vec2{x, y};
}

Routine ScriptPlayer::CoPlay() {
  using Op = ScriptCommand::Op;
  // Only queues the event. The co_await after each call lets a frame pass, so a press and its
  // release do not fall into the same one.
  auto touch = [](TouchEvent::Phase phase, Vec2 screen) {
    TouchEvent e;
    e.phase = phase;
    e.screen = screen;
    UICamera::QueueEvent(e);
  };
  // A startAt at or past the end plays nothing and finishes at once.
  for (m_index = startAt; m_index < commands.size(); ++m_index) {
    // This reference is held across co_await, so the command list must not change while the script
    // plays.
    const ScriptCommand& c = commands[m_index];
    const auto& n = c.numbers;
    switch (c.op) {
      case Op::Wait: co_await WaitSecondsRealtime{n[0]}; break;
      case Op::Frames:
        for (int i = 0; i < static_cast<int>(n[0]); ++i) co_await NextFrame{};
        break;
      case Op::Tap:
        touch(TouchEvent::Phase::Down, ToScreen(n[0], n[1]));
        co_await NextFrame{};
        touch(TouchEvent::Phase::Up, ToScreen(n[0], n[1]));
        co_await NextFrame{};
        break;
      case Op::Drag: {
        const float seconds = n.size() > 4 ? n[4] : 0.3f;
        const Vec2 a = ToScreen(n[0], n[1]), b = ToScreen(n[2], n[3]);
        touch(TouchEvent::Phase::Down, a);
        co_await NextFrame{};
        // One move per frame of real time, so the drag has the speed a finger would.
        const int steps = std::max(1, static_cast<int>(seconds * 60.f));
        // Counting from 1 to steps leaves out a move at the start, where the press already is, and
        // ends on b, so the release does not jump.
        for (int i = 1; i <= steps; ++i) {
          touch(TouchEvent::Phase::Move, a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)));
          co_await NextFrame{};
        }
        touch(TouchEvent::Phase::Up, b);
        co_await NextFrame{};
        break;
      }
      // Press, move and release are the parts of a drag as separate commands, so a script can wait
      // or take a screenshot while the finger is down.
      case Op::Press: touch(TouchEvent::Phase::Down, ToScreen(n[0], n[1])); co_await NextFrame{}; break;
      case Op::Move: touch(TouchEvent::Phase::Move, ToScreen(n[0], n[1])); co_await NextFrame{}; break;
      case Op::Release: touch(TouchEvent::Phase::Up, ToScreen(n[0], n[1])); co_await NextFrame{}; break;
      case Op::Scroll: {
        TouchEvent e;
        e.phase = TouchEvent::Phase::Scroll;
        e.screen = ToScreen(n[0], n[1]);
        e.scroll = n[2];
        UICamera::QueueEvent(e);
        co_await NextFrame{};
        break;
      }
      case Op::Key: {
        const Key k = KeyFromName(c.text);
        // Down and up are a frame apart, so the key is held for a frame in between.
        Input::QueueKeyDown(k);
        co_await NextFrame{};
        Input::QueueKeyUp(k);
        co_await NextFrame{};
        break;
      }
      case Op::Type: Input::QueueText(c.text); co_await NextFrame{}; break;
      case Op::Screenshot:
        // Without a handler the command is logged with its script line and the script goes on; a
        // resize that is missing or fails is treated the same way.
        if (onScreenshot)
          onScreenshot(c.text);
        else
          Log::Write(LogLevel::Error, "[ScriptPlayer] line " + std::to_string(c.line) + ": no screenshot support here");
        co_await NextFrame{};
        break;
      case Op::Resize: {
        // The casts are exact, since the parser lets through only whole numbers from 1 to 16384.
        const int w = static_cast<int>(n[0]), h = static_cast<int>(n[1]);
        if (!onResize)
          Log::Write(LogLevel::Error, "[ScriptPlayer] line " + std::to_string(c.line) + ": no resize support here");
        else if (!onResize(w, h))
          Log::Write(LogLevel::Error, "[ScriptPlayer] line " + std::to_string(c.line) + ": cannot resize to " +
                                          std::to_string(w) + "x" + std::to_string(h));
        co_await NextFrame{};
        break;
      }
      // Gives up no frame, so the next command starts in the same one.
      case Op::Log: Log::Write(LogLevel::Info, "[ScriptPlayer] " + c.text); break;
      case Op::Quit: Application::Quit(); break;
    }
  }
  // Set only once the loop has run through every command, so a script still waiting in one does
  // not count as finished.
  m_finished = true;
}

}  // namespace engine
