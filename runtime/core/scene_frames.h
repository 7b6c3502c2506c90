#pragma once

#include <string>

namespace runtime {

class MovieClip;

// How many frames of the main timeline come before the named scene; Error when `clip` is not
// the main timeline of the playing document or the document has no such scene.
int scene_offset(const MovieClip* clip, const std::string& scene);

}  // namespace runtime
