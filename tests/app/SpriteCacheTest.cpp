// The interface's sprites are decoded once for the run: every image the start builds (the loading
// scene's, the main scene's and the library's) holds the very sprite the shared cache gives for
// its name, never a copy decoded again by a loader of its own.
#include <functional>

#include "app/AppFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteImage.h"
#include "screens/UISprites.h"
#include "support/SceneControl.h"

namespace {

class SpriteCacheTest : public e2etest::AppTest {};

// Images whose sprite is an interface sprite, and how many of them hold another copy than the
// cache's.
struct Census {
    int shared = 0;
    std::vector<std::string> copies;
};

Census Look() {
    Census c;
    std::function<void(engine::GameObject*)> walk = [&](engine::GameObject* go) {
        for (const auto& component : go->components())
            if (auto* img = dynamic_cast<engine::SpriteImage*>(component.get()); img && img->sprite()) {
                const auto cached = UISprites::Get(img->sprite()->name);
                if (!cached) continue;  // not from the interface folder (a picture, a font atlas)
                if (cached == img->sprite())
                    ++c.shared;
                else
                    c.copies.push_back(img->sprite()->name);
            }
        for (const auto& child : go->transform()->children()) walk(child.get());
    };
    for (engine::GameObject* root : engine::World::Get().RootObjects()) walk(root);
    return c;
}

TEST_F(SpriteCacheTest, EveryInterfaceImageOfTheStartHoldsTheOneSpriteOfItsName) {
    polypuzzle::StartGame(polypuzzle::CommandLine{});
    Frames(1);
    const Census loading = Look();
    EXPECT_TRUE(loading.copies.empty()) << "the loading scene decodes " << loading.copies.front() << " again";
    ASSERT_TRUE(RunUntil([] { return testsupport::Control() && testsupport::Control()->uiLibrary && testsupport::Control()->uiLibrary->IsShow(); }, 600));
    const Census library = Look();
    EXPECT_GT(library.shared, 10) << "the library shows interface sprites";
    EXPECT_TRUE(library.copies.empty()) << library.copies.size() << " images hold a second copy, the first "
                                        << library.copies.front();
}

}  // namespace
