/*
 * Resolves a scene name against the playing document. A clip counts as the main timeline when it
 * plays the document's root timeline, and a scene whose first frame is 11 gives 10.
 */
#include "runtime/core/scene_frames.h"

#include "runtime/core/player.h"

namespace runtime {

int scene_offset(const MovieClip* clip, const std::string& scene) {
  Player* player = Player::current();
  if (!player || !clip || clip->timeline() != &player->document().root)
    throw Error("scene \"" + scene + "\" named for a clip that is not the main timeline");
  for (auto& s : player->document().scenes)
    if (s.name == scene) return s.first - 1;
  throw Error("the document has no scene named \"" + scene + "\"");
}

}  // namespace runtime
