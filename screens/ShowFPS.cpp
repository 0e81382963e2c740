/*
 * Counts frames and turns the count into a rate once per interval of real time. Start sets the
 * reference time and builds a label if none was assigned. Update then rewrites the text every
 * frame from the last rate, which stands until the next interval ends.
 */
#include "screens/ShowFPS.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void ShowFPS::Start() {
    engine::Engine::SetTargetFrameRate(60);
    f_LastInterval = static_cast<float>(engine::Time::realtimeSinceStartup());
    i_Frames = 0;
    if (!label) {
        // The read-out's rectangle: 100 px from the top-left corner, 1000 x 1000.
        auto* go = engine::GameObject::Create<engine::RectTransform>("FPS", transform());
        auto* rect = static_cast<engine::RectTransform*>(go->transform());
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0, 1});
        rect->SetSizeDelta({1000, 1000});
        rect->SetAnchoredPosition({100, -100});
        label = go->AddComponent<engine::Text>();
        label->SetFontSize(30);
        label->SetColor({0, 0, 0, 1});
        label->SetAlignment(engine::TextAnchor::UpperLeft);
        label->SetRaycastTarget(false);
    }
}

void ShowFPS::Update() {
    ++i_Frames;
    const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
    if (now > f_LastInterval + f_UpdateInterval) {
        // Divides by the time really elapsed, since the interval ends on the first frame past it:
        // 31 frames in 0.517 s give about 59.96.
        f_Fps = static_cast<float>(i_Frames) / (now - f_LastInterval);
        i_Frames = 0;
        f_LastInterval = now;
    }
    char text[32];
    std::snprintf(text, sizeof text, "FPS:%.2f", f_Fps);
    if (label) label->SetText(text);
}
