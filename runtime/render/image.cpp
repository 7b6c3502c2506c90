/*
 * Moves pictures between PNG files and packed ARGB32 words through Cairo image surfaces, and
 * renders a player's stage into such a picture. Reading copies pixels out of a surface, while
 * writing and rendering let Cairo work directly on the picture's own vector, which is why they
 * pass a row length of four bytes per pixel.
 */
#include "runtime/render/image.h"

#include <cairo.h>

#include <cmath>
#include <cstring>

#include "runtime/render/cairo_canvas.h"
#include "runtime/render/renderer.h"

namespace runtime {

bool read_png(const std::string& path, Image& image, std::string* error) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  cairo_status_t status = cairo_surface_status(s);
  if (status != CAIRO_STATUS_SUCCESS) {
    if (error) *error = path + ": cannot read PNG: " + cairo_status_to_string(status);
    cairo_surface_destroy(s);
    return false;
  }
  cairo_surface_t* argb = s;
  // Cairo picks the format from the PNG, so an opaque file can come back as RGB24; painting it
  // onto an ARGB32 surface leaves a single pixel layout to copy.
  if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) {
    argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(s),
                                      cairo_image_surface_get_height(s));
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
  }
  cairo_surface_flush(argb);
  image.width = cairo_image_surface_get_width(argb);
  image.height = cairo_image_surface_get_height(argb);
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  const unsigned char* data = cairo_image_surface_get_data(argb);
  int stride = cairo_image_surface_get_stride(argb);
  // The surface has its own stride, so rows are copied one at a time into the packed vector.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(&image.pixels[static_cast<std::size_t>(y) * image.width], data + y * stride,
                static_cast<std::size_t>(image.width) * 4);
  cairo_surface_destroy(argb);
  return true;
}

bool write_png(const Image& image, const std::string& path, std::string* error) {
  // The surface borrows the vector's memory; the const_cast only satisfies Cairo's signature,
  // since writing a PNG just reads the pixels.
  cairo_surface_t* s = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.pixels.data())),
      CAIRO_FORMAT_ARGB32, image.width, image.height, image.width * 4);
  cairo_status_t status = cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
  if (status == CAIRO_STATUS_SUCCESS) return true;
  if (error) *error = path + ": cannot write PNG: " + cairo_status_to_string(status);
  return false;
}

Image render_stage(const Player& player, int scale) {
  const Document& doc = player.document();
  Image image;
  // Sizes round to the nearest pixel: a width of 100.4 at scale 2 is 200.8, hence 201 pixels.
  image.width = static_cast<int>(std::lround(doc.width * scale));
  image.height = static_cast<int>(std::lround(doc.height * scale));
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
  CairoCanvas canvas(reinterpret_cast<unsigned char*>(image.pixels.data()), image.width,
                     image.height, image.width * 4);
  canvas.begin_frame(scale);
  draw_stage(canvas, player);
  return image;
}

}  // namespace runtime
