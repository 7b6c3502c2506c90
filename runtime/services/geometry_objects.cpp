/*
 * Builds rectangles and matrices for game code and logs each construction with its arguments.
 */
#include "runtime/services/geometry_objects.h"

#include "runtime/base/number_text.h"
#include "runtime/services/call_log.h"

namespace runtime {

Rectangle make_rectangle(double x, double y, double width, double height) {
  Rectangle r(x, y, width, height);
  // Cuts off the 9 letters of "Rectangle", as the kind already names the class: the line reads
  // "new Rectangle(0, 0, 10, 20)".
  log_call("new Rectangle", [&] { return log_text(r).substr(9); });
  return r;
}

std::shared_ptr<MatrixObject> make_matrix(double a, double b, double c, double d, double tx,
                                          double ty) {
  auto m = std::make_shared<MatrixObject>(Matrix(a, b, c, d, tx, ty));
  // The same for the 6 letters of "Matrix".
  log_call("new Matrix", [&] { return log_text(m.get()).substr(6); });
  return m;
}

}  // namespace runtime
