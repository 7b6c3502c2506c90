#pragma once

// The styled-text manager: makes the styled text fields (TLFTextField) of a timeline or of a
// button's states from their markup.

#include <memory>
#include <string>

#include "runtime/core/display.h"
#include "runtime/services/value.h"

namespace runtime {

class XML;

class RuntimeManager {
 public:
  // The one manager, kept in the runtime's context.
  static RuntimeManager& getSingleton();

  // Registers a text of `container`, laid out from `markup` in `bounds`:
  // - on a movie clip, a fresh TLFTextField named `name` stands on frame indices first..last
  //   (from 0, counted from the start of `scene` on the main timeline) each time the playhead
  //   enters them, and is removed when it leaves them;
  // - on a button, the field stands in the state of button frame `first` (last -1).
  // `array` and `value` are accepted as passed. Bad arguments or markup raise Error and
  // register nothing.
  void addInstance(DisplayObject& container, const std::string& name, const Rectangle& bounds,
                   const std::shared_ptr<XML>& markup, const std::shared_ptr<Array>& array);
  void addInstance(DisplayObject& container, const std::string& name, const Rectangle& bounds,
                   const std::shared_ptr<XML>& markup, const std::shared_ptr<Array>& array,
                   const Value& value);
  void addInstance(DisplayObject& container, const std::string& name, const Rectangle& bounds,
                   const std::shared_ptr<XML>& markup, const std::shared_ptr<Array>& array,
                   const Value& value, int first);
  void addInstance(DisplayObject& container, const std::string& name, const Rectangle& bounds,
                   const std::shared_ptr<XML>& markup, const std::shared_ptr<Array>& array,
                   const Value& value, int first, int last);
  void addInstance(DisplayObject& container, const std::string& name, const Rectangle& bounds,
                   const std::shared_ptr<XML>& markup, const std::shared_ptr<Array>& array,
                   const Value& value, int first, int last, const Value& scene);

  // Closes the container's registrations; a clip already on a frame shows its texts at once.
  void addInstanceComplete(DisplayObject& container);

  // Runtime side, for the tweens that pin a text: the text `target` of the owner (of the
  // owner's state of `button_frame`, for a button) stands at the depth of `placeholder`.
  static void pin(DisplayObject& owner, int button_frame, const std::string& target,
                  const std::string& placeholder);

 private:
  RuntimeManager() = default;
  void add(DisplayObject& container, const std::string& name, const Rectangle& bounds,
           const std::shared_ptr<XML>& markup, const std::shared_ptr<Array>& array,
           const Value& value, int first, int last, const Value& scene, int arguments);
};

}  // namespace runtime
