/*
 * Checks that a font class can be found by its family name once registered, and that a class
 * without a bound font is refused. Registration needs a playing document, so the tests put it in
 * `root_setup` before calling `start`. Lookups then ask that fixture's player, which answers null
 * for a family it does not have.
 */
#include "runtime/services/font.h"

#include <gtest/gtest.h>

#include "tests/runtime/styled_text_fixture.h"

namespace runtime {
namespace {

using fixture::StyledTextFixture;

TEST(FontTest, RegisteringAFontClassMakesItsFontAvailableByFamily) {
  StyledTextFixture f;
  f.root_setup = [](DisplayObject&) { Font::registerFont<fixture::ArialFont>(); };
  f.start();
  const FontDef* font = registered_font(f.player.get(), "Arial Black");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->glyphs, U"AB ");
  EXPECT_EQ(registered_font(f.player.get(), "Baby Kruffy"), nullptr);
}

TEST(FontTest, NothingIsRegisteredUntilAsked) {
  StyledTextFixture f;
  f.start();
  EXPECT_EQ(registered_font(f.player.get(), "Arial Black"), nullptr);
}

TEST(FontTest, AClassThatIsNoBoundFontIsRefused) {
  class Stranger : public Font {};
  struct Case {
    std::type_index cls;
    const char* message;
  } cases[] = {
      {typeid(fixture::UnboundFont), "fixture binds no font to test.UnboundFont"},
      {typeid(Stranger), "the class is not registered with the runtime"},
      {typeid(fixture::SetupRoot), "test.Root is not a font class"},
  };
  for (auto& c : cases) {
    StyledTextFixture f;
    std::string message;
    f.root_setup = [&](DisplayObject&) {
      try {
        Font::registerFont(c.cls);
      } catch (const Error& e) {
        // The text is kept for the check after `start`. If nothing were thrown, it would stay
        // empty and the search would fail.
        message = e.what();
      }
    };
    f.start();
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
  EXPECT_THROW(Font::registerFont<fixture::ArialFont>(), Error) << "no document is playing";
}

}  // namespace
}  // namespace runtime
