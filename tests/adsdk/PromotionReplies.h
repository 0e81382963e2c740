#pragma once
// A one-app promotion file with its icon and picture on a test server, and the SDK pointed at
// that server: once "own" starts, self-promotion can show.
#include "SdkTestServer.h"
#include "adsdk/SdkSettings.h"

inline void ServeOnePromotion(SdkTestServer& server) {
    server.Reply("/remote_config/conf/normal.conf", R"({"show": "true", "icon": ["i.png,1,com.example.one"],
        "app": [{"portrait_pic": ["p.png"], "url": "market://details?id=com.example.one", "priority": 1,
                 "id": "com.example.one", "title": "One", "desc": "", "reward": 1}]})");
    server.Reply("/remote_config/icon/i.png", "icon bytes");
    server.Reply("/remote_config/pic/p.png", "picture bytes");
    OndrelSDK::SdkSettings::Get().contentServerUrl = server.Base();
}
