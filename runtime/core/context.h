#pragma once

// The runtime's ambient state: what the runtime, and the game's calls into it, reach without
// being handed it. All of it lives in one RuntimeContext per thread (a player plays on one
// thread), reached through context(). Lifetimes:
// - player: the player whose events are being handled. A CurrentPlayer guard sets it for the
//   guard's scope and brings back the one before; a player that ends while current leaves none.
//   The player holds a guard while it starts, advances and takes input; constructing one sets
//   nothing. A host that reaches a player's objects outside those calls holds a guard itself.
// - pending_symbol: the symbol being placed, set by a SymbolScope while the runtime constructs
//   the symbol's class, and taken (left empty) by the base constructor of MovieClip or
//   SimpleButton that reads it.
// - call_log: the innermost CallLog alive on the thread, for that log's lifetime.
// - font_table: the families and files that text is drawn with, chosen by the program before
//   the first text is laid out (Fonts::set_shared_table); none chosen draws the fallback alone.
// - fonts: made from font_table on first use (Fonts::shared) and never destroyed, since Pango's
//   caches may hold its fonts until the process ends. What is measured with them (the text
//   metrics and the laid-out styled texts) belongs to them, made on first use.
// - styled_text_manager: made on the first RuntimeManager::getSingleton(); kept until the
//   thread ends.
// - xml_settings: how XML parses and writes markup (XML.setSettings and the flags), made with
//   the defaults on first use; kept until the thread ends.

#include <memory>
#include <utility>

#include "runtime/core/document.h"

namespace runtime {

class CallLog;
struct ClassInfo;
class Fonts;
struct FontTable;
class Player;
class RuntimeManager;
struct XmlSettings;

// What the runtime is placing while a symbol's class is constructed; the base constructors of
// MovieClip and SimpleButton take it, so that classes construct with no argument.
struct SymbolContext {
  Player* player = nullptr;
  CharacterId id = -1;
  const Character* def = nullptr;
  const ClassInfo* cls = nullptr;
  const TimelineDef* timeline = nullptr;  // the main timeline, which is no character
};

struct RuntimeContext {
  Player* player = nullptr;
  SymbolContext pending_symbol;
  CallLog* call_log = nullptr;
  std::shared_ptr<const FontTable> font_table;
  Fonts* fonts = nullptr;
  std::shared_ptr<RuntimeManager> styled_text_manager;
  std::shared_ptr<XmlSettings> xml_settings;
};

// This thread's context.
inline RuntimeContext& context() {
  thread_local RuntimeContext instance;
  return instance;
}

// Makes a player the current one while it handles events, and brings back the one before.
class CurrentPlayer {
 public:
  explicit CurrentPlayer(Player* player) : previous_(std::exchange(context().player, player)) {}
  ~CurrentPlayer() { context().player = previous_; }
  CurrentPlayer(const CurrentPlayer&) = delete;
  CurrentPlayer& operator=(const CurrentPlayer&) = delete;

 private:
  Player* previous_;
};

}  // namespace runtime
