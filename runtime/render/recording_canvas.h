#pragma once

#include <string>
#include <vector>

#include "runtime/render/canvas.h"

namespace runtime {

// Records every call as one line of text, numbers to 3 decimals, so that a test can compare a
// frame's draw calls. What is drawn inside a filter layer or a picture is indented beneath it;
// pictures are drawn every time (nothing is cached).
class RecordingCanvas final : public Canvas {
 public:
  const std::vector<std::string>& lines() const { return lines_; }
  // All lines, each ended by a newline.
  std::string text() const;
  void reset() { lines_.clear(), depth_ = 0; }

  void clear(const Color& color) override;
  void save() override;
  void restore() override;
  void concat(const Matrix& m) override;
  void clip_rect(const Rectangle& r) override;
  void fill_path(std::span<const PathCommand> path, const Paint& paint, FillRule rule) override;
  void stroke_path(std::span<const PathCommand> path, const Paint& paint, double width) override;
  void draw_text(std::string_view text, const TextFormat& format, const TextBox& box) override;
  void begin_filters(const Rectangle& bounds, std::span<const Filter> filters) override;
  void end_filters() override;
  void draw_picture(std::string_view key, const Rectangle& bounds,
                    const std::function<void(Canvas&)>& draw) override;

 private:
  void add(std::string line);

  std::vector<std::string> lines_;
  int depth_ = 0;
};

}  // namespace runtime
