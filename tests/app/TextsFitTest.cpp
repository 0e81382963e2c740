// Every text the player reads fits its box at 720 x 1280 in every shipped language, measured with
// the real font: the screens of the running game and every template it makes (pop-ups, list
// items), each label read in each language. A label names a key English has.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

#include "app/AppFixture.h"
#include "engine/core/Templates.h"
#include "engine/io/Strings.h"
#include "engine/render/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTemplates.h"
#include "support/SceneControl.h"

namespace {

class TextsFitTest : public e2etest::AppTest {};

// The template paths written out in the game's own sources.
std::set<std::string> NamedTemplates(const std::filesystem::path& root) {
    static const std::regex literal("\"(Prefabs/[A-Za-z0-9_]+)\"");
    std::set<std::string> names;
    for (const char* folder : {"common", "catalog", "puzzle", "photo", "ads", "screens", "daily", "app", "adsdk"}) {
        if (!std::filesystem::exists(root / folder)) continue;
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

std::string Path(engine::GameObject* go) {
    std::string path = go->name();
    for (engine::Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    return path;
}

TEST_F(TextsFitTest, EveryTextFitsItsBoxInEveryLanguage) {
    const char* source = std::getenv("POLY_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "POLY_SOURCE_DIR names the source tree";
    polypuzzle::StartGame(polypuzzle::CommandLine{});
    ASSERT_TRUE(RunUntil([] { return testsupport::Control() && testsupport::Control()->uiLibrary && testsupport::Control()->uiLibrary->IsShow(); }, 600));

    // One of each template on a page of its own over the screens, filling the canvas.
    engine::Canvas* canvas = engine::World::Get().FindObjectOfType<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    for (const std::string& name : NamedTemplates(source)) {
        if (!engine::Templates::Has(name)) continue;
        auto* page = engine::GameObject::Create<engine::RectTransform>("Page " + name, canvas->transform());
        auto* rt = static_cast<engine::RectTransform*>(page->transform());
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({0, 0});
        engine::InstantiateUi(name, page->transform());
    }
    Frames(2);

    const engine::StringTable* english = engine::Strings::Table("en");
    ASSERT_NE(english, nullptr);
    // The faces the build cuts for Chinese, Japanese and Korean, the player's language's first, as
    // the game draws them.
    auto cjk = [](const std::string& code) {
        return engine::Font::LoadFile(std::string(POLY_ASSET_DIR_BUILT) + "/Fonts/NotoSansCJK-" + code + ".ttf");
    };
    const std::map<std::string, std::shared_ptr<engine::Font>> faces{{"ja", cjk("ja")}, {"ko", cjk("ko")}, {"zh-Hans", cjk("zh-Hans")}};
    int keyed = 0;
    for (const std::string& code : engine::Strings::ShippedCodes()) {
        if (!engine::Strings::SetLanguage(code)) continue;
        std::vector<std::shared_ptr<engine::Font>> fallbacks;
        if (faces.count(code)) fallbacks.push_back(faces.at(code));
        for (const auto& [c, face] : faces)
            if (c != code) fallbacks.push_back(face);
        engine::Font::Default()->SetFallbacks(fallbacks);
        Frames(2);  // the labels write themselves anew and the layout follows
        std::set<std::string> faults;  // a list item's label once, not once per card
        for (engine::Text* t : engine::World::Get().FindObjectsOfType<engine::Text>(true)) {
            if (t->key().empty()) continue;
            if (code == "en") {
                ++keyed;
                if (!english->entries.count(t->key())) faults.insert(Path(t->gameObject()) + ": no key \"" + t->key() + "\"");
            }
            if (!t->Overflows()) continue;
            const engine::Rect r = t->rectTransform()->rect();
            std::ostringstream line;
            line << t->key() << " \"" << t->text() << "\" does not fit " << r.width << " x " << r.height << " at size "
                 << t->FittedFontSize() << " (" << Path(t->gameObject()) << ")";
            faults.insert(line.str());
        }
        std::string all;
        for (const std::string& f : faults) all += "\n  " + f;
        EXPECT_TRUE(faults.empty()) << code << ":" << all;
    }
    engine::Font::Default()->SetFallbacks({});
    EXPECT_GT(keyed, 0) << "no label of the game reads the string table";
}

}  // namespace
