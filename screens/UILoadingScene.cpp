#include "screens/UILoadingScene.h"

#include <algorithm>
#include <cmath>

#include "catalog/CatalogInstaller.h"
#include "catalog/DataCsvReader.h"
#include "catalog/DataManager.h"
#include "common/TexturePool.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/Strings.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Text.h"

std::string UILoadingScene::ProgressText(float v) {
    // A hair below the whole number counts as it: 0.3 in float arithmetic must read 30 %, not 31 %.
    const int percent = static_cast<int>(std::ceil(v * 100.0f - 1e-3f));
    return engine::Strings::Get("common.percent", {{"percent", std::clamp(percent, 0, 100)}});
}

void UILoadingScene::Start() { StartRoutine(LoadRoutine()); }

void UILoadingScene::FailLoading(const std::string& step, const std::string& why) {
    engine::Log::Error("mosalo: could not load " + step + ": " + why);
    if (mLoadingText) mLoadingText->SetKey("loading.couldNotStart", {{"reason", why}});
    engine::Engine::QuitWithError();
}

engine::Routine UILoadingScene::ShowProgress(float p) {
    const float from = lastProgress;
    float elapsed = 0;
    while (elapsed < STEP_SECONDS) {
        co_await engine::EndOfFrame{};
        const float v = from + (p - from) * (elapsed / STEP_SECONDS);
        if (mLoadingBar) mLoadingBar->SetActive(true);
        if (mLoadingProgress) mLoadingProgress->SetFillAmount(v);
        if (mLoadingText) mLoadingText->SetText(ProgressText(v));
        elapsed += engine::Time::deltaTime();
    }
    // The bar ends on its target, so the last step shows 100 % before the main scene comes in.
    if (mLoadingProgress) mLoadingProgress->SetFillAmount(p);
    if (mLoadingText) mLoadingText->SetText(ProgressText(p));
    lastProgress = p;
    co_await engine::NextFrame{};
}

engine::Routine UILoadingScene::LoadRoutine() {
    if (firstStep) firstStep();
    co_await ShowProgress(0.1f);
    co_await ShowProgress(0.2f);

    if (adsObject) engine::DontDestroyOnLoad(adsObject);
    if (!dbManager) {
        std::string failure;
        try {
            dbManager = CatalogInstaller::Open();
        } catch (const std::exception& e) {
            failure = e.what();
        }
        if (!dbManager) {
            // A data folder that cannot take the catalogue (read-only, full) ends the start with
            // the reason on the screen and in the log, instead of a bar that stops at 20 %.
            engine::Log::Error("mosalo: the game cannot start: " + failure);
            if (mLoadingText) mLoadingText->SetKey("loading.cannotStore");
            co_await engine::WaitSeconds{4};
            if (onStartFailed) onStartFailed(failure);
            co_return;
        }
    }
    DataManager::Instance()->Init(std::move(dbManager));
    // New catalogue CSV files in the data folder are imported in the background from here on.
    DataCsvReader* reader = DataCsvReader::Instance();
    reader->StartRoutine(reader->CheckInsertTable().Labelled("CSV folder " + DataCsvReader::CsvFolder()));
    co_await ShowProgress(0.5f);

    // The pool learns the pictures' names; each is decoded when a screen first asks for it.
    try {
        TexturePool::Instance()->LoadAllTextures();
    } catch (const std::exception& e) {
        FailLoading("the textures", e.what());
        co_return;
    }
    co_await ShowProgress(0.8f);

    auto op = engine::SceneManager::LoadSceneAsync(MAIN_SCENE);
    op->allowSceneActivation = false;
    for (;;) {
        if (op->isDone()) {
            engine::Log::Info("Load MainScene Complete!");
            co_return;
        }
        if (op->progress() >= 0.9f) {
            co_await ShowProgress(1.0f);
            op->allowSceneActivation = true;
            engine::Log::Info("Load MainScene Complete!");
            co_return;
        }
        co_await engine::NextFrame{};
    }
}
