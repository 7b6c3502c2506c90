/*
 * Checks rules that span timelines, using the placements recorded in context.uses while the
 * timelines were parsed. check_containment() groups them by container, leaving out container 0,
 * the main timeline; one check then looks for containment cycles and the other compares binding
 * frames with the earliest frame on which a character can stand. Both throw DocumentError at the
 * first breach. The groups hold pointers into context.uses, which must not change meanwhile.
 */
#include "runtime/loader/containment_checks.h"

#include <climits>
#include <functional>
#include <map>
#include <queue>
#include <utility>

#include "runtime/loader/document_loader.h"

namespace runtime::loading {
namespace {

using Children = std::map<CharacterId, std::vector<const Use*>>;

// The id must be in context.types, or at() throws. Container 0 is not a scanned character, so
// callers rule it out first.
std::string describe(const LoadContext& context, CharacterId id) {
  return std::string(type_name(context.types.at(id))) + " " + std::to_string(id);
}

// A depth-first walk with its own stack, so that a long chain of nested sprites cannot
// exhaust the thread's.
void check_no_cycles(const LoadContext& context, const Children& children,
                     const std::string& file) {
  // Open means that the container is on the current stack, Done that everything below it has been
  // walked; a container without a mark has not been met.
  enum class Mark { Open, Done };
  std::map<CharacterId, Mark> marks;
  for (auto& [start, unused] : children) {
    if (marks.count(start)) continue;
    std::vector<std::pair<CharacterId, std::size_t>> stack{{start, 0}};
    marks[start] = Mark::Open;
    while (!stack.empty()) {
      // These are copies, so they stay valid when push_back() below moves the stack's elements.
      auto [container, next] = stack.back();
      const auto& uses = children.at(container);
      if (next == uses.size()) {
        marks[container] = Mark::Done;
        stack.pop_back();
        continue;
      }
      // Advanced before a child is pushed, so that the walk resumes at the next placement when the
      // child is done.
      ++stack.back().second;
      const Use& use = *uses[next];
      auto mark = marks.find(use.child);
      // A child that is still Open is an ancestor of this container. If 5 places 7 and 7 places 5,
      // the walk from 5 meets 5 again inside 7 and reports the placement in 7.
      if (mark != marks.end() && mark->second == Mark::Open)
        throw DocumentError(file + ": " + use.pointer + "/character: expected a character that " +
                            "does not contain " + describe(context, container) + ", " +
                            describe(context, use.child) +
                            (use.child == container ? " is that character" : " contains it"));
      // Characters that place nothing have no entry and are not pushed, and Done ones are skipped,
      // so a container shared by many is walked once.
      if (mark == marks.end() && children.count(use.child)) {
        marks[use.child] = Mark::Open;
        stack.push_back({use.child, 0});
      }
    }
  }
}

// For each sprite and button, the first main-timeline frame on which it can stand. A sprite's
// own frames can be reached at once (a script can move its playhead), so whatever it places
// can stand from the sprite's first frame on.
std::map<CharacterId, int> earliest_frames(const LoadContext& context, const Children& children) {
  std::map<CharacterId, int> earliest;
  using Entry = std::pair<int, CharacterId>;
  // std::greater makes the queue yield the lowest frame first.
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  auto reach = [&](CharacterId id, int frame) {
    auto [it, fresh] = earliest.emplace(id, frame);
    // Queues a character again only for a lower frame, which also lets the search end.
    if (!fresh && frame >= it->second) return;
    it->second = frame;
    queue.push({frame, id});
  };
  for (auto& use : context.uses)
    if (use.container == 0) reach(use.child, use.first);
  while (!queue.empty()) {
    auto [frame, id] = queue.top();
    queue.pop();
    auto it = children.find(id);
    // A queued entry is stale once a lower frame has been found for the same character. If sprites
    // first standing on frames 10 and 3 both place button 7, the button ends with 3.
    if (frame != earliest[id] || it == children.end()) continue;
    for (const Use* use : it->second) reach(use->child, frame);
  }
  return earliest;
}

// A placement on the main timeline is judged by its own first frame, a nested one by the earliest
// frame of its container. A button bound on frame 5 is refused inside a sprite that stands from
// frame 3, and accepted from frame 5. Containers that the main timeline never reaches have no
// earliest frame and pass.
void check_binding_frames(const LoadContext& context, const Children& children,
                          const std::string& file) {
  auto earliest = earliest_frames(context, children);
  for (auto& use : context.uses) {
    auto binding = context.bindings.find(use.child);
    if (binding == context.bindings.end()) continue;
    int bound = binding->second.frame;
    std::string what = describe(context, use.child) + " is bound to " + binding->second.info->name +
                       " on frame " + std::to_string(bound);
    if (use.container == 0 && use.first < bound)
      throw DocumentError(file + ": " + use.pointer + "/frames: expected a first frame from " +
                          std::to_string(bound) + " on, " + what);
    auto reached = earliest.find(use.container);
    if (use.container != 0 && reached != earliest.end() && reached->second < bound)
      throw DocumentError(file + ": " + use.pointer + "/character: expected a character that " +
                          "can stand on frame " + std::to_string(reached->second) + ", where " +
                          describe(context, use.container) + " first stands, but " + what);
  }
}

}  // namespace

void check_containment(const LoadContext& context, const std::string& file) {
  Children children;
  for (auto& use : context.uses)
    if (use.container != 0) children[use.container].push_back(&use);
  check_no_cycles(context, children, file);
  check_binding_frames(context, children, file);
}

}  // namespace runtime::loading
