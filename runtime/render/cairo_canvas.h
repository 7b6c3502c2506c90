#pragma once

#include <memory>
#include <string>

#include "runtime/render/canvas.h"
#include "runtime/render/glow.h"

namespace runtime {

class Fonts;

// Draws with Cairo into premultiplied ARGB32 pixels. Text, glow masks and pictures are kept from
// frame to frame, so one canvas should live as long as the output does.
class CairoCanvas final : public Canvas {
 public:
  // An image of its own, transparent to begin with.
  CairoCanvas(int width, int height, const Fonts* fonts = nullptr);
  // Draws into memory that the caller owns and keeps alive (e.g. a window's frame buffer).
  CairoCanvas(unsigned char* pixels, int width, int height, int stride,
              const Fonts* fonts = nullptr);
  ~CairoCanvas() override;
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  // A new output, keeping what is cached: an image of its own, or the caller's memory.
  void resize(int width, int height);
  void retarget(unsigned char* pixels, int width, int height, int stride);

  // Starts a frame: `scale` output pixels per unit, with the origin at `offset` output pixels;
  // no clip, nothing saved.
  void begin_frame(double scale, Point offset = {});
  double scale() const;

  // The output, with everything drawn so far.
  PixelView pixels() const;
  // Writes the output as PNG; false with a message in `error` when it cannot.
  bool write_png(const std::string& path, std::string* error = nullptr) const;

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
  // Kept as an image per key at the output scale and drawn on whole output pixels; drawn
  // directly under a rotation, skew or flip.
  void draw_picture(std::string_view key, const Rectangle& bounds,
                    const std::function<void(Canvas&)>& draw) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace runtime
