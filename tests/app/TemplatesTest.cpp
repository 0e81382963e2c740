// Every object template the game names by its path ("Prefabs/...") is registered once the game is
// up: a name nobody registers fails only when something first makes that object, far from here.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/AppFixture.h"
#include "engine/core/Templates.h"
#include "support/SceneControl.h"

namespace {

class TemplatesTest : public e2etest::AppTest {};

// The template paths written out in the game's own sources (tests aside).
std::set<std::string> NamedTemplates(const std::filesystem::path& root) {
    static const std::regex literal("\"(Prefabs/[A-Za-z0-9_]+)\"");
    std::set<std::string> names;
    for (const char* folder : {"common", "catalog", "puzzle", "ads", "screens", "daily", "app", "adsdk"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".h" && ext != ".cpp") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            for (std::sregex_iterator it(s.begin(), s.end(), literal), end; it != end; ++it) names.insert((*it)[1]);
        }
    }
    return names;
}

TEST_F(TemplatesTest, EveryTemplateTheGameNamesIsRegisteredOnceTheLibraryIsUp) {
    const char* source = std::getenv("POLY_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "POLY_SOURCE_DIR names the source tree";
    const std::set<std::string> named = NamedTemplates(source);
    ASSERT_TRUE(named.count("Prefabs/UIPaintImageItem")) << "the scan found the game's templates";
    polypuzzle::StartGame(polypuzzle::CommandLine{});
    ASSERT_TRUE(RunUntil([] { return testsupport::Control() && testsupport::Control()->uiLibrary && testsupport::Control()->uiLibrary->IsShow(); }, 600));
    for (const std::string& name : named) EXPECT_TRUE(engine::Templates::Has(name)) << name << " is registered nowhere";
}

}  // namespace
