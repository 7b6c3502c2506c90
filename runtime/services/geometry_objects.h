#pragma once

// The geometry classes as game code constructs them. Each construction is a runtime call, so a
// test can see it in the call log.

#include <memory>

#include "runtime/base/geometry.h"
#include "runtime/base/object.h"

namespace runtime {

// A Matrix held where the game passes values (in an Array).
class MatrixObject : public Object {
 public:
  explicit MatrixObject(const Matrix& m) : value(m) {}
  Matrix value;
};

// new Rectangle(x, y, width, height)
Rectangle make_rectangle(double x, double y, double width, double height);
// new Matrix(a, b, c, d, tx, ty)
std::shared_ptr<MatrixObject> make_matrix(double a, double b, double c, double d, double tx,
                                          double ty);

}  // namespace runtime
