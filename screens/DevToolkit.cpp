/*
 * Fills two fields from the stored preferences, then either writes them back and hides the panel
 * or wipes the whole store and quits.
 */
#include "screens/DevToolkit.h"

#include <string>

#include "common/Utils.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

void DevToolkit::Start() {
    if (btnCommit) btnCommit->onClick.AddListener([this] { CommitData(); });
    if (btnClear) btnClear->onClick.AddListener([this] { ClearCache(); });
    if (inputForTest) inputForTest->SetText(std::to_string(engine::Prefs::GetInt(TEST_AD, 0)));
    if (inputHash) inputHash->SetText(engine::Prefs::GetString(TEST_DEVICE_HASH, ""));
}

// An empty field leaves its stored value untouched, so the hash cannot be blanked here. The
// test-ad number is reduced to a switch: 5 is stored as 1.
void DevToolkit::CommitData() {
    if (inputForTest && !inputForTest->text().empty())
        engine::Prefs::SetInt(TEST_AD, Kelmot::Utils::ParserInt(inputForTest->text(), 0) != 0 ? 1 : 0);
    if (inputHash && !inputHash->text().empty())
        engine::Prefs::SetString(TEST_DEVICE_HASH, inputHash->text());
    engine::Prefs::Save();
    gameObject()->SetActive(false);
}

// Saved before quitting, so the wipe does not depend on what shutdown does.
void DevToolkit::ClearCache() {
    engine::Prefs::DeleteAll();
    engine::Prefs::Save();
    engine::Engine::Quit();
}
