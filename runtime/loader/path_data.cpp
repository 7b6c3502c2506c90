/*
 * Turns path text into absolute commands in one forward pass. The loop in read() picks the
 * command, segment() takes its numbers through number() and point(), and add() stores the result
 * and moves the current point, which H, V and Q build on. All of them share the read position, so
 * the order of the calls is the order of the text. Errors are thrown through the JSON node, which
 * knows where the string lies in the document.
 */
#include "runtime/loader/path_data.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

namespace runtime::loading {
namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_separator(char c) {
  return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r';
}
bool is_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_command(char c) {
  return std::string_view("MLHVCQZ").find(c) != std::string_view::npos;
}

// Bytes outside printable ASCII are shown in hex, so one byte of a multi-byte UTF-8 character
// reads "byte 0xc3".
std::string show(char c) {
  auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x20 && byte < 0x7f) return c == '"' ? "'\"'" : "\"" + std::string(1, c) + "\"";
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "byte 0x%02x", byte);
  return buffer;
}

class PathDataReader {
 public:
  explicit PathDataReader(const JsonNode& node) : node_(node), text_(node.string()) {}

  std::vector<PathCommand> read() {
    skip_separators();
    if (pos_ == text_.size()) node_.expected("path data that starts with M");
    char command = 0;
    for (skip_separators(); pos_ < text_.size(); skip_separators()) {
      char c = text_[pos_];
      if (is_letter(c)) {
        if (!is_command(c))
          fail("expected a command M, L, H, V, C, Q or Z (absolute, upper case), found " + show(c));
        if (commands_.empty() && c != 'M') fail("expected M to start the path, found " + show(c));
        command = c;
        ++pos_;
        segment(command);
      } else if (command != 0 && command != 'Z' && starts_number(c)) {
        // `command` stays M, so "M 0 0 10 0 10 10" gives one move and two lines. Z takes no
        // numbers, so a number after it is an error.
        segment(command == 'M' ? 'L' : command);  // more numbers repeat the command
      } else {
        fail("expected a command, found " + show(c));
      }
    }
    // Moving the list out leaves the reader spent; each one serves a single read().
    return std::move(commands_);
  }

 private:
  const JsonNode& node_;
  std::string_view text_;
  std::size_t pos_ = 0;
  std::vector<PathCommand> commands_;
  Point current_, subpath_start_;

  [[noreturn]] void fail(const std::string& what) const {
    node_.fail(what + " at character " + std::to_string(pos_ + 1) + " of the path data");
  }

  void skip_separators() {
    while (pos_ < text_.size() && is_separator(text_[pos_])) ++pos_;
  }
  static bool starts_number(char c) { return is_digit(c) || c == '.' || c == '-' || c == '+'; }

  double number(char command) {
    skip_separators();
    std::size_t begin = pos_;
    auto digits = [&] {
      std::size_t from = pos_;
      while (pos_ < text_.size() && is_digit(text_[pos_])) ++pos_;
      return pos_ - from;
    };
    if (pos_ < text_.size() && (text_[pos_] == '-' || text_[pos_] == '+')) ++pos_;
    std::size_t mantissa = digits();
    if (pos_ < text_.size() && text_[pos_] == '.') {
      ++pos_;
      mantissa += digits();
    }
    // Digits on both sides of the dot count together: "5." and ".5" pass, "." and "-" do not.
    // Going back to `begin` makes the message point at the start of the number.
    if (mantissa == 0) {
      pos_ = begin;
      std::string found = pos_ < text_.size() ? show(text_[pos_]) : "the end";
      fail("expected a number for " + std::string(1, command) + ", found " + found);
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < text_.size() && (text_[pos_] == '-' || text_[pos_] == '+')) ++pos_;
      if (digits() == 0) fail("expected the digits of an exponent");
    }
    // A letter may follow directly, as in "10L20", but "10-5" and "1.5.5" are rejected rather than
    // split into two numbers.
    if (pos_ < text_.size() && !is_separator(text_[pos_]) && !is_letter(text_[pos_]))
      fail("expected a space or comma after a number, found " + show(text_[pos_]));

    std::size_t from = text_[begin] == '+' ? begin + 1 : begin;  // from_chars takes no '+'
    double v = 0;
    auto [end, error] = std::from_chars(text_.data() + from, text_.data() + pos_, v);
    if (error != std::errc() || end != text_.data() + pos_ || !(v >= -kMaxCoordinate) ||
        !(v <= kMaxCoordinate)) {
      pos_ = begin;
      fail("expected a number from " + format_number(-kMaxCoordinate) + " to " +
           format_number(kMaxCoordinate));
    }
    return v;
  }
  Point point(char command) {
    // x is read in a statement of its own because each call advances the position.
    double x = number(command);
    return {x, number(command)};
  }

  void add(PathCommand::Op op, Point to, Point c1 = {}, Point c2 = {}) {
    commands_.push_back({op, c1, c2, to});
    current_ = to;
  }

  void segment(char command) {
    using Op = PathCommand::Op;
    switch (command) {
      case 'M':
        add(Op::Move, point(command));
        subpath_start_ = current_;
        break;
      case 'L':
        add(Op::Line, point(command));
        break;
      case 'H':
        // The argument is built before add() runs, so `current_` is still the end of the previous
        // segment here.
        add(Op::Line, {number(command), current_.y});
        break;
      case 'V':
        add(Op::Line, {current_.x, number(command)});
        break;
      case 'C': {
        Point c1 = point(command), c2 = point(command);
        add(Op::Cubic, point(command), c1, c2);
        break;
      }
      case 'Q': {
        // A quadratic with control point q equals the cubic whose control points lie two thirds of
        // the way from each end to q. From (0, 0) through q (30, 30) to (60, 0) they are (20, 20)
        // and (40, 20).
        Point q = point(command), to = point(command), from = current_;
        Point c1{from.x + 2.0 / 3.0 * (q.x - from.x), from.y + 2.0 / 3.0 * (q.y - from.y)};
        Point c2{to.x + 2.0 / 3.0 * (q.x - to.x), to.y + 2.0 / 3.0 * (q.y - to.y)};
        add(Op::Cubic, to, c1, c2);
        break;
      }
      case 'Z':
        commands_.push_back({Op::Close, {}, {}, {}});
        // Drawing goes on from where the subpath began: in "M 10 10 H 50 Z V 30" the last line
        // ends at (10, 30), not (50, 30).
        current_ = subpath_start_;
        break;
    }
  }
};

}  // namespace

std::vector<PathCommand> parse_path_data(const JsonNode& path) {
  return PathDataReader(path).read();
}

}  // namespace runtime::loading
