#pragma once
// Pictures named by catalogue rows (group cards, banners, the next-group offer): the data folder's
// "<name>.png" when one was written there, else the shipped texture "Textures/<name>". Names come
// from rows a player may import, so only a plain file name is looked up: a name with a folder in
// it, or "..", finds nothing.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"

namespace engine {
class Texture;
}

namespace NamedPicture {

// A file name without folders: not empty, no "/", "\\", control character, "." or "..".
bool IsPlainName(const std::string& name);
// A routine: finds the picture and hands it to `done` (empty when there is none or it does not
// decode).
engine::Routine Load(std::string name, std::function<void(std::shared_ptr<engine::Texture>)> done);

}  // namespace NamedPicture
