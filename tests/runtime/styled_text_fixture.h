/*
 * Puts a test document together in two steps: the StyledTextFixture constructor lays out the
 * timeline and its symbols, then start() names the root class, registers the classes, builds the
 * document and runs the player. A test assigns root_setup and button_setup before start(), because
 * the objects created there run them. root(), go(), text() and button() go through player, which
 * is null until start() has run. markup() and parsed() make XML for the text-flow parser and for
 * the setups.
 */
#pragma once

// A document for the styled-text and tween tests: a main timeline whose class runs a setup
// function in its constructor, placeholders, a button whose class does the same, and fonts.

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "runtime/core/class_registry.h"
#include "runtime/core/display.h"
#include "runtime/core/movie_clip.h"
#include "runtime/core/player.h"
#include "runtime/services/font.h"
#include "runtime/services/styled_text/text_flow.h"
#include "runtime/services/xml.h"
#include "tests/runtime/fixture_document.h"

namespace runtime::fixture {

using Setup = std::function<void(DisplayObject&)>;

// While the setup runs, make_shared is still constructing the object, so no shared_ptr owns it
// yet; the three fields are already constructed.
class SetupRoot : public MovieClip {
 public:
  explicit SetupRoot(const Setup& setup) {
    // Calling an empty std::function throws, so a test that assigns no setup needs this check.
    if (setup) setup(*this);
  }
  Ref<TLFTextField> label;
  Ref<MovieClip> ph;
  Ref<SimpleButton> btn;
  static const FieldTable& fields() {
    static const FieldTable table({
        object_field("label", FieldKind::TLFTextField, &SetupRoot::label),
        object_field("ph", FieldKind::MovieClip, &SetupRoot::ph),
        object_field("btn", FieldKind::SimpleButton, &SetupRoot::btn),
    });
    return table;
  }
};

class SetupButton : public SimpleButton {
 public:
  explicit SetupButton(const Setup& setup) {
    if (setup) setup(*this);
  }
};

// start() registers both classes, but only ArialFont is tied to a character of the document,
// kFont.
class ArialFont : public Font {};
class UnboundFont : public Font {};

// A one-line text markup: one paragraph per word list entry, each one span.
inline std::string markup(
    const std::vector<std::string>& paragraphs,
    const std::string& flow_attributes = "lineBreak=\"explicit\"",
    const std::string& span_attributes = "fontFamily=\"Arial Black\" fontSize=\"20\"") {
  std::string p;
  // Words go in unescaped, so they must already be valid XML text.
  for (auto& words : paragraphs) p += "<p><span " + span_attributes + ">" + words + "</span></p>";
  return "<tlfTextObject paddingLeft=\"2\" paddingTop=\"2\" embedFonts=\"true\"><TextFlow " +
         flow_attributes + " xmlns=\"" + kStyledTextNamespace + "\">" + p +
         "</TextFlow></tlfTextObject>";
}

inline std::shared_ptr<XML> parsed(const std::string& text) {
  // With whitespace ignored, a span holding a single space would lose it. The flag is
  // process-wide, so the defaults are put back after the parse, whatever was set before.
  XML::set_ignoreWhitespace(false);
  auto xml = XML::parse(text);
  XML::setSettings(nullptr);
  return xml;
}

struct StyledTextFixture {
  static constexpr CharacterId kFont = 900;
  static constexpr CharacterId kButton = 901;

  // A timeline of `frames` frames in two scenes ("One" from frame 1, "Two" from frame 6), with
  // a placeholder "ph" at depth 5 on frames 3 to 8 and a button "btn" at depth 9 on every frame.
  explicit StyledTextFixture(int frames = 10) : doc(frames) {
    Document& d = doc.document();
    d.scenes = {{"One", 1}, {"Two", 6}};
    d.characters.emplace(kFont, FontDef{"Arial Black", U"AB ", false, false});
    CharacterId placeholder = doc.sprite(1, {});
    ButtonDef b;
    // Each of the four states holds the placeholder under the name "bph", so a text can be pinned
    // in any of them.
    for (int i = 0; i < 4; ++i) b.states[i].push_back(Place(placeholder).name("bph").depth(1));
    d.characters.emplace(kButton, b);
    // A timeline shorter than eight frames cuts the range: with 6 frames "ph" stands on 3 to 6.
    doc.place(Place(placeholder).name("ph").depth(5).frames(3, std::min(8, frames)));
    doc.place(Place(kButton).name("btn").depth(9).frames(1, frames));
    d.symbol_classes.push_back({kFont, "test.ArialFont", 1});
    d.symbol_classes.push_back({kButton, "test.Button", 1});
  }

  void start() {
    doc.document().symbol_classes.push_back({0, "test.Root", 1});
    classes.add({"test.Root", ClassInfo::Base::MovieClip,
                 [this] { return std::make_shared<SetupRoot>(root_setup); }, &SetupRoot::fields(),
                 typeid(SetupRoot)});
    classes.add({"test.Button", ClassInfo::Base::SimpleButton,
                 [this] { return std::make_shared<SetupButton>(button_setup); }, nullptr,
                 typeid(SetupButton)});
    classes.add({"test.ArialFont", ClassInfo::Base::Font,
                 [] { return std::make_shared<ArialFont>(); }, nullptr, typeid(ArialFont)});
    classes.add({"test.UnboundFont", ClassInfo::Base::Font,
                 [] { return std::make_shared<UnboundFont>(); }, nullptr, typeid(UnboundFont)});
    player = std::make_unique<Player>(doc.build(), classes, PlayerOptions{&errors, nullptr});
    player->start();
  }

  MovieClip& root() { return player->root(); }
  // Takes a frame number counted from 1, while registrations count from 0: go(3) shows frame index
  // 2.
  void go(int frame) { root().gotoAndStop(frame); }
  // Gives null both when no child has the name and when the child is not a text field.
  std::shared_ptr<TLFTextField> text(const std::string& name) {
    return std::dynamic_pointer_cast<TLFTextField>(root().child_by_name(name));
  }
  SimpleButton& button() { return dynamic_cast<SimpleButton&>(*root().child_by_name("btn")); }

  // Members are destroyed in reverse order, so player goes first, while the error stream it was
  // given still exists.
  DocumentBuilder doc;
  ClassRegistry classes;
  Setup root_setup, button_setup;
  std::ostringstream errors;
  std::unique_ptr<Player> player;
};

}  // namespace runtime::fixture
