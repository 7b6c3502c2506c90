/*
 * Walks the path once, handing each straight piece, with a cubic cut into 16 chords, to a ray test
 * that feeds a signed winding sum and a plain crossing count. The fill rule picks between them
 * only at the end. Open subpaths are closed back to their start.
 */
#include "runtime/core/path_hit.h"

namespace runtime {
namespace {

// Winding contribution of the segment a-b for a ray from p towards +x.
int crossing(Point a, Point b, Point p) {
  // One end of the edge counts and the other does not, so a vertex level with p is not counted
  // twice and a horizontal edge adds nothing.
  if (a.y <= p.y) {
    if (b.y > p.y && (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y) > 0) return 1;
  } else if (b.y <= p.y && (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y) < 0) {
    return -1;
  }
  return 0;
}

}  // namespace

bool path_contains(const std::vector<PathCommand>& path, bool even_odd, Point p) {
  int winding = 0, crossings = 0;
  Point start, at;
  auto edge = [&](Point to) {
    int c = crossing(at, to, p);
    winding += c;
    crossings += c != 0;
    at = to;
  };
  for (auto& cmd : path) {
    switch (cmd.op) {
      case PathCommand::Op::Move:
        edge(start);
        start = at = cmd.to;
        break;
      case PathCommand::Op::Line:
        edge(cmd.to);
        break;
      case PathCommand::Op::Cubic: {
        Point p0 = at;
        constexpr int kSteps = 16;
        for (int i = 1; i <= kSteps; ++i) {
          double t = double(i) / kSteps, u = 1 - t;
          double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
          edge({a * p0.x + b * cmd.c1.x + c * cmd.c2.x + d * cmd.to.x,
                a * p0.y + b * cmd.c1.y + c * cmd.c2.y + d * cmd.to.y});
        }
        break;
      }
      case PathCommand::Op::Close:
        // This leaves at equal to start, so the closing edge of the next Move has no length and
        // adds nothing.
        edge(start);
        break;
    }
  }
  edge(start);
  return even_odd ? (crossings % 2) != 0 : winding != 0;
}

}  // namespace runtime
