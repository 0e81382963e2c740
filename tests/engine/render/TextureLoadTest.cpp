// Textures that come and go: pixels dropped once uploaded, unloading, and the needed hook that
// brings them back, drawn through a textured square.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace {

using namespace engine;

const glm::u8vec4 kBlue(0, 0, 255, 255);

// A 40 x 40 square at (20, 20) showing `texture`, over the white background.
void AddSquare(std::shared_ptr<Texture> texture) {
    auto* mr = GameObject::Create("Square")->AddComponent<MeshRenderer>();
    mr->SetMesh(Mesh::FromPolygon(std::vector<glm::vec2>{{20, 20}, {60, 20}, {60, 60}, {20, 60}}));
    auto material = Material::Create(ShaderKind::Textured, glm::vec4(1));
    material->SetTexture(std::move(texture));
    mr->SetMaterial(material);
}

TEST_F(RenderTest, ATextureThatDropsItsPixelsDrawsFromItsGpuCopyAndComesBackThroughItsHook) {
    auto texture = Texture::FromImage(Image(4, 4, kRed));
    texture->SetKeepPixels(false);
    int asked = 0;
    glm::u8vec4 restore = kBlue;
    bool atOnce = false;
    texture->SetNeededHook([&] {
        ++asked;
        if (atOnce) texture->SetImage(Image(4, 4, restore));
    });
    AddSquare(texture);
    EXPECT_EQ(texture->memoryBytes(), 64u);  // pixels only, until the first draw

    EXPECT_PIXEL(Draw(), 40, 40, kRed);
    EXPECT_TRUE(texture->image().empty());
    EXPECT_TRUE(texture->loaded());
    EXPECT_EQ(texture->gpuBytes(), 64u);
    EXPECT_EQ(texture->memoryBytes(), 64u);
    EXPECT_PIXEL(texture->ReadPixels(), 1, 1, kRed);  // read back from the GPU
    const uint64_t drawn = texture->lastUse();
    EXPECT_PIXEL(Draw(), 40, 40, kRed);
    EXPECT_GT(texture->lastUse(), drawn);
    EXPECT_EQ(asked, 0);

    // Unloaded: nothing to draw, the hook is asked at every draw until pixels come.
    texture->Unload();
    EXPECT_FALSE(texture->loaded());
    EXPECT_EQ(texture->memoryBytes(), 0u);
    EXPECT_THROW(texture->ReadPixels(), std::runtime_error);
    EXPECT_PIXEL(Draw(), 40, 40, kWhite);
    EXPECT_PIXEL(Draw(), 40, 40, kWhite);
    EXPECT_EQ(asked, 2);

    // A hook that brings the pixels at once: drawn in the same frame.
    atOnce = true;
    EXPECT_PIXEL(Draw(), 40, 40, kBlue);
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(texture->image().empty());

    // One made without pixels waits for them the same way.
    auto later = Texture::Unloaded("later", [&] { ++asked; });
    EXPECT_EQ(later->width(), 0);
    EXPECT_FALSE(later->loaded());
    EXPECT_EQ(later->id(), Texture::Transparent()->id());
    EXPECT_EQ(asked, 4);
    later->SetImage(Image(2, 2, kRed));
    EXPECT_TRUE(later->loaded());
    EXPECT_NE(later->id(), Texture::Transparent()->id());
}

TEST_F(RenderTest, ATextureFromAFileKeepsOnlyItsGpuCopyAndReadsTheFileAgainInANewContext) {
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "red.png").string();
    {
        const auto png = Image(4, 4, kRed).EncodePng();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
    auto texture = Texture::LoadFile(path);
    AddSquare(texture);
    EXPECT_PIXEL(Draw(), 40, 40, kRed);
    EXPECT_TRUE(texture->image().empty()) << "the file has the pixels";
    EXPECT_EQ(texture->memoryBytes(), texture->gpuBytes());
    Engine::SetBackend(CreateHeadlessBackend(W, H));  // the GPU copy goes with the old context
    EXPECT_PIXEL(Draw(), 40, 40, kRed);
    texture->Unload();
    std::filesystem::remove(path);
    EXPECT_PIXEL(Draw(), 40, 40, kWhite) << "a file gone leaves the texture empty, nothing worse";
}

TEST_F(RenderTest, AnOrdinaryTextureKeepsItsPixelsAndIsNotUnloadedFromAGpuOnlyBuffer) {
    auto kept = Texture::FromImage(Image(2, 2, kRed));
    AddSquare(kept);
    EXPECT_PIXEL(Draw(), 40, 40, kRed);
    EXPECT_FALSE(kept->image().empty());
    auto target = Texture::CreateEmpty(8, 8, TextureFormat::RGBA8);
    target->Unload();  // a render target has nothing to come back from: it stays
    EXPECT_TRUE(target->loaded());
}

}  // namespace
