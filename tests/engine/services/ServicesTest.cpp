#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/platform/services/AppTasks.h"
#include "engine/platform/services/DesktopAppTasks.h"
#include "engine/platform/services/DesktopServices.h"
#include "engine/io/WebRequest.h"
#include "engine/platform/services/HttpRemoteSettings.h"
#include "engine/platform/services/DesktopUrlOpener.h"
#include "engine/platform/services/RemoteSettings.h"
#include "support/RecordingUrlOpener.h"
#include "support/TestApp.h"

namespace {

TEST(UrlOpenerTest, OnlyWebStoreAndMailLinksPass) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {{"https://example.com/a?b=c", true},
                 {"http://example.com", true},
                 {"market://details?id=com.x", true},
                 {"mailto:a@b.c?subject=Hi", true},
                 {"HTTPS://EXAMPLE.COM", true},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"intent://x", false},
                 {"https://", false},
                 {"mailto:", false},
                 {"https://example.com/\nrm -rf", false},
                 {"no scheme", false},
                 {"", false}};
    engine::RecordingUrlOpener recorder;
    for (auto& c : cases) {
        EXPECT_EQ(engine::UrlOpener::IsAllowed(c.url), c.allowed) << c.url;
        // Open must agree with IsAllowed, and the count below shows that refused links were not
        // recorded.
        EXPECT_EQ(recorder.Open(c.url), c.allowed) << c.url;
    }
    EXPECT_EQ(recorder.opened.size(), 5u);
}

TEST(UrlOpenerTest, DesktopOpenerStartsTheProgramWithTheLinkAsOneArgument) {
    testsupport::TempDir dir;
    std::string out = dir.str() + "/args";
    // A stand-in opener that writes its argument count and first argument to a file.
    std::string script = dir.str() + "/opener.sh";
    {
        std::ofstream s(script);
        // The script prints the argument count, a bar and the first argument, so a link split at
        // its space would give a count above 1.
        s << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > " << out << "\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    engine::DesktopUrlOpener opener(script);
    // A shell would split this at the space and the semicolon and run the part in $(...). The text
    // must arrive unchanged, and the file it names must not appear.
    std::string link = "https://example.com/a b;$(touch " + dir.str() + "/pwned)";
    ASSERT_TRUE(opener.Open(link));
    // The program runs on its own, so the test waits up to 200 * 10 ms = 2 seconds for its output.
    for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The shell creates the file before printf fills it, so its existence does not yet mean that
    // the text is there.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(out);
    std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, "1|" + link);
    EXPECT_FALSE(std::filesystem::exists(dir.str() + "/pwned"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    // A program that cannot be started makes Open return false, even for a permitted link.
    EXPECT_FALSE(engine::DesktopUrlOpener("/nonexistent/opener").Open("https://example.com"));
}

// A backend that draws nothing and keeps its clock at 0; its one effect is to count minimise
// requests.
class CountingBackend : public engine::Backend {
public:
    // Points at the test's own counter, because the engine takes ownership of the backend. The
    // counter must outlive any call to MinimizeWindow.
    int* minimised;
    explicit CountingBackend(int* m) : minimised(m) {}
    void PollEvents() override {}
    void Present() override {}
    double Now() override { return 0; }
    bool IsVirtualClock() const override { return true; }
    int Width() const override { return 720; }
    int Height() const override { return 1280; }
    void MinimizeWindow() override { ++*minimised; }
};

class DesktopServicesTest : public testsupport::EngineTest {
protected:
    // Runs before the base tear-down, so the next test starts without these settings and services.
    void TearDown() override {
        engine::Settings::Clear();
        engine::RemoteSettings::SetCurrent(nullptr);
        engine::AppTasks::SetCurrent(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(DesktopServicesTest, InstalledListFromSettingsAndMoveToBackMinimises) {
    engine::Settings::Set("installedApps", nlohmann::json::array({"com.a", "com.b"}));
    engine::DesktopServices::Install();
    EXPECT_EQ(engine::AppTasks::Current().InstalledApplications(), (std::vector<std::string>{"com.a", "com.b"}));
    int minimised = 0;
    engine::Engine::SetBackend(std::make_unique<CountingBackend>(&minimised));
    engine::AppTasks::Current().MoveTaskToBack();
    EXPECT_EQ(minimised, 1);
}

TEST_F(DesktopServicesTest, RemoteSettingsComeFromTheContentServer) {
    httplib::Server server;
    // The server closes a connection after one reply, so no idle one is left open when it is
    // stopped.
    server.set_keep_alive_max_count(1);
    server.Get("/remote_settings.json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"ad_provider\":\"fb=1\"}", "application/json");
    });
    // Binding picks a free port before the thread starts, so the address is known and connections
    // are accepted from here on.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    engine::Settings::Set("contentServer", "http://127.0.0.1:" + std::to_string(port) + "/");
    int updates = 0;
    int id = engine::RemoteSettings::AddUpdateListener([&] { ++updates; });
    engine::DesktopServices::Install();
    // Install only starts the request. No frame has run yet, so the value is still the empty
    // default.
    EXPECT_EQ(engine::RemoteSettings::Current().GetString("ad_provider"), "");
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Frames move the reply along to the listener; the deadline keeps a lost reply from hanging
    // the test.
    while (updates == 0 && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(engine::RemoteSettings::Current().GetString("ad_provider"), "fb=1");
    // The listener refers to a local variable, so it is removed before that goes out of scope.
    engine::RemoteSettings::RemoveUpdateListener(id);
    // Stopping makes listen_after_bind return; without it the join would wait forever.
    server.stop();
    thread.join();
}

// The settings fetch follows redirects on its own host only, unless a setting allows others; a
// settings file is small, so a huge reply is refused.
TEST_F(DesktopServicesTest, RemoteSettingsRedirectsStayOnTheirHostAndRepliesAreCapped) {
    httplib::Server server;
    server.set_keep_alive_max_count(1);
    // Bound before the routes are added, because the redirects need the port in their target.
    int port = server.bind_to_any_port("127.0.0.1");
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    server.Get("/real.json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"ad_provider\":\"fb=1\"}", "application/json");
    });
    server.Get("/same", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(base + "/real.json"); });
    server.Get("/other", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("http://localhost:" + std::to_string(port) + "/real.json");
    });
    server.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
        // The value alone is as long as the limit, and the JSON around it takes the reply 8 bytes
        // over.
        res.set_content("{\"k\":\"" + std::string(engine::HttpRemoteSettings::kMaxReplyBytes, 'v') + "\"}",
                        "application/json");
    });
    std::thread thread([&] { server.listen_after_bind(); });
    struct Case {
        std::string path;
        bool anyHost;
        std::string value;    // "" = nothing arrives
        std::string warning;  // a part of the warning when nothing arrives
    };
    const Case cases[] = {
        {"/same", false, "fb=1", ""},
        {"/other", false, "", "Redirect refused"},
        {"/other", true, "fb=1", ""},
        {"/huge", false, "", "Response too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + (c.anyHost ? " (any host allowed)" : ""));
        // Emptied for each case, so a warning found below belongs to this one.
        log.Clear();
        engine::Settings::Set("remoteSettingsUrl", base + c.path);
        engine::Settings::Set("remoteSettingsAnyRedirect", c.anyHost);
        // Installing again must start from an empty table: the refused case right after "/same"
        // expects "", not the value that arrived before.
        engine::DesktopServices::Install();
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Waits for the requests to end, not for an update, since a refused reply brings none.
        while (engine::WebRequest::activeCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(engine::RemoteSettings::Current().GetString("ad_provider"), c.value);
        if (!c.warning.empty()) {
            EXPECT_TRUE(log.ContainsSubstring(c.warning));
        }
    }
    server.stop();
    thread.join();
}

// With no server address in the settings, Install and a few frames must still leave a usable table
// that answers with the empty default.
TEST_F(DesktopServicesTest, NoServerMeansAnEmptyTable) {
    engine::DesktopServices::Install();
    Frames(3);
    EXPECT_EQ(engine::RemoteSettings::Current().GetString("ad_provider"), "");
}

}  // namespace
