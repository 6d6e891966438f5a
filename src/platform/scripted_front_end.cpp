/*
 * Turns a key script into a queue of keys and plays it back as a keyboard. ParseKeyScript cuts out
 * the bracketed names and NamedKey resolves them. Poll and Wait take keys from the front; on an
 * empty queue Poll returns nothing, while Wait throws, so that a script that runs out cannot hang
 * the program.
 */
#include "platform/scripted_front_end.h"

#include <cctype>
#include <cstdlib>
#include <map>

namespace tolvar {

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

Key NamedKey(std::string_view name) {
  static const std::map<std::string, Key> named = {
      {"enter", keys::Enter}, {"esc", keys::Esc},   {"tab", keys::Tab},       {"bs", keys::Backspace},
      {"up", keys::Up},       {"down", keys::Down}, {"left", keys::Left},     {"right", keys::Right},
      {"home", keys::Home},   {"end", keys::End},   {"pgup", keys::PageUp},   {"pgdn", keys::PageDown},
      {"ins", keys::Ins},     {"del", keys::Del},   {"<", Key::Char('<')},
  };
  std::string lower = Lower(name);
  if (auto it = named.find(lower); it != named.end()) return it->second;
  // Numbers outside 1 to 10, such as f11, fall through to the throw below.
  if (lower.size() >= 2 && lower[0] == 'f' && std::isdigit(static_cast<unsigned char>(lower[1]))) {
    int n = std::atoi(lower.c_str() + 1);
    if (n >= 1 && n <= 10) return keys::F(n);
  }
  if (lower.rfind("ext:", 0) == 0) return Key::Ext(std::atoi(lower.c_str() + 4));
  if (lower.rfind("chr:", 0) == 0) return Key::Char(std::atoi(lower.c_str() + 4));
  throw std::invalid_argument("unknown key name <" + std::string(name) + ">");
}

}  // namespace

std::vector<Key> ParseKeyScript(std::string_view script) {
  std::vector<Key> keys;
  for (std::size_t i = 0; i < script.size(); ++i) {
    char c = script[i];
    if (c == '<') {
      // "<<>" is the "<" key itself.
      std::size_t close = script.find('>', i + 2);
      // Searching from i + 2 makes a name at least one character long, so "<>" by itself counts as
      // unclosed.
      if (close == std::string_view::npos) throw std::invalid_argument("unclosed < in key script");
      keys.push_back(NamedKey(script.substr(i + 1, close - i - 1)));
      i = close;
    } else if (c == '\n' || c == '\r') {
      continue;  // line breaks in a script file are layout only
    } else {
      keys.push_back(Key::Char(static_cast<unsigned char>(c)));
    }
  }
  return keys;
}

// The script is parsed whole before a key is queued, so a bad name throws with the queue
// unchanged.
void ScriptedKeyboard::Add(std::string_view script) {
  for (Key key : ParseKeyScript(script)) keys_.push_back(key);
}

std::optional<Key> ScriptedKeyboard::Poll() {
  if (keys_.empty()) return std::nullopt;
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

Key ScriptedKeyboard::Wait() {
  Present();
  if (keys_.empty()) throw ScriptEnded();
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

// The time is ignored and no clock moves. The queue is checked after Present, so keys added by
// onPresent count.
bool ScriptedKeyboard::WaitUntilKeyOrTimeout(double) {
  Present();
  return !keys_.empty();
}

}  // namespace tolvar
