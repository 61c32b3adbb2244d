#pragma once
// A built room's static geometry merged per material, so a room frame costs a
// draw call per material and group rather than one per part of every prop.

namespace Game::Level {
class Room;
}

namespace Content::Rooms {

// Merges, once the room is built: what never hides (the floor, the grounds, props
// out in the room: marked Engine::Render::StaticGeometry by the builder) into one
// batch under the room's root, and each wall with what hides with it into a batch
// the wall hides. Items, see-through walls and anything that moves keep their own
// renderers. Colliders and objects stay; only the merged renderers are disabled.
void BatchStaticGeometry(Game::Level::Room& room);

} // namespace Content::Rooms
