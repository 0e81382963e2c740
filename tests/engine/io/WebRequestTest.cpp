/*
 * Runs WebRequest against a real HTTP server on a thread of its own and against files on disk. Get
 * starts a request, and the test thread then drives it by polling, either directly, through Pump
 * or by stepping frames, before reading flags, text and error from the request. The server's port
 * must be known and its thread running before a test begins, and teardown has to release slow
 * handlers before it joins that thread. Tests on file URLs use the plain engine fixture and need
 * no server.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/io/WebRequest.h"
#include "support/TestApp.h"

namespace fs = std::filesystem;
using engine::WebRequest;

namespace {

WebRequest::Options Timeout(double seconds) {
    WebRequest::Options o;
    o.timeoutSeconds = seconds;
    return o;
}

WebRequest::Options NoRedirects() {
    WebRequest::Options o;
    o.followRedirects = false;
    return o;
}

// The callbacks passed in capture the test's local variables by reference, so those variables must
// outlive the last poll that can run the callback.
WebRequest::Options OnComplete(WebRequest::Callback cb) {
    WebRequest::Options o;
    o.onComplete = std::move(cb);
    return o;
}

// `text` packed as a gzip stream.
std::string Gzip(const std::string& text) {
    // Zeroing the struct also clears the allocator fields that deflateInit2 reads, which makes
    // zlib use its own.
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);  // +16: gzip framing
    // deflateBound gives the largest size the packed text can take, so a single deflate call with
    // Z_FINISH has room to complete. The string is cut to the real length afterwards.
    std::string out(deflateBound(&z, text.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// The length is spelled out because the data holds zero bytes: built from the pointer alone, the
// string would end at the first one and be empty. The 14 bytes are 4 leading ones, " binary" (7),
// CR, LF and a final zero.
const std::string kBinary("\x00\x01\xff\xfe binary\r\n\x00", 14);

// A content server on 127.0.0.1 with a handful of fixed answers.
class WebRequestTest : public testsupport::EngineTest {
protected:
    httplib::Server server;
    std::thread thread;
    // Set by the test thread and read by the server's handler threads, hence atomic.
    std::atomic<bool> stopping{false};
    int port = 0;

    void SetUp() override {
        EngineTest::SetUp();
        server.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello from the server", "text/plain");
        });
        server.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kBinary, "application/octet-stream");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        server.Get("/moved",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
        // Following this would turn a web reply into a read of a local file.
        server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(3000, 'x'), "text/plain");
        });
        // 2 MiB of zeros, sent as a few kilobytes of gzip.
        server.Get("/gzip", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Content-Encoding", "gzip");
            res.set_content(Gzip(std::string(2u * 1024 * 1024, '\0')), "application/octet-stream");
        });
        // Leads to /moved, which redirects again to /text, so the host rule is applied to more
        // than the first hop.
        server.Get("/hop-same", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://127.0.0.1:" + std::to_string(port) + "/moved");
        });
        server.Get("/hop-other", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://localhost:" + std::to_string(port) + "/text");
        });
        // Waits up to 500 times 10 ms, about 5 seconds, far beyond the 0.3 second timeout tested
        // below. Looking at stopping in every round lets teardown end the wait within about one
        // step.
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 500 && !stopping; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
        // One request per connection: curl keeps idle connections, and a server thread waiting on
        // one would hold up the end of the test.
        server.set_keep_alive_max_count(1);
        // Binding is separate from listening so that the port is known before the thread starts;
        // Url and the redirect handlers read it.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() before the server runs would be lost and leave the thread listening for ever.
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // The order matters: the flag lets a waiting /slow handler return, AbortAll drops requests
    // still running, and stop makes listen_after_bind return so that join can finish. The join
    // cannot be left out, since destroying a std::thread that is still joinable ends the process.
    void TearDown() override {
        stopping = true;
        WebRequest::AbortAll();
        server.stop();
        thread.join();
        EngineTest::TearDown();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Pumps the requests the way the frame loop does, for at most ten seconds.
    static void Pump(const std::shared_ptr<WebRequest>& req) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!req->isDone() && std::chrono::steady_clock::now() < deadline) {
            WebRequest::PollAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A failed ASSERT leaves only this function. The calling test is marked as failed but
        // carries on with its own checks.
        ASSERT_TRUE(req->isDone()) << req->url();
    }
};

// A port nobody listens on: bound and released again.
int ClosedPort() {
    // The address keeps port 0, which asks the system for a free one; getsockname then tells which
    // it was, in network byte order.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

// The two error flags are separate. A 404 is an HTTP error that keeps its code and body, while a
// failed connection, a timeout or a refused scheme is a network error with an empty body.
TEST_F(WebRequestTest, RepliesAndFailuresSetTheRightFlags) {
    struct Case {
        std::string url;
        double timeout;
        bool networkError, httpError;
        long code;
        std::string body;       // expected body
        std::string errorPart;  // a part of the error text; empty: no error
    };
    // "onnect" and "rotocol" leave out the first letter so that either case matches. The refused
    // file redirect still reports 302, because that reply did arrive before its target was turned
    // down.
    const Case cases[] = {
        {Url("/text"), 30, false, false, 200, "hello from the server", ""},
        {Url("/bytes"), 30, false, false, 200, kBinary, ""},
        {Url("/moved"), 30, false, false, 200, "hello from the server", ""},
        {Url("/missing"), 30, false, true, 404, "no such thing", "404"},
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x", 30, true, false, 0, "", "onnect"},
        {Url("/slow"), 0.3, true, false, 0, "", "timeout"},
        {Url("/to-file"), 30, true, false, 302, "", "rotocol"},
        {"gopher://127.0.0.1/", 30, true, false, 0, "", "Unsupported URL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto req = WebRequest::Get(c.url, Timeout(c.timeout));
        Pump(req);
        EXPECT_EQ(req->isNetworkError(), c.networkError) << req->error();
        EXPECT_EQ(req->isHttpError(), c.httpError) << req->error();
        EXPECT_EQ(req->responseCode(), c.code);
        EXPECT_EQ(req->text(), c.body);
        // Text and bytes must agree, also for the binary reply with its zero bytes.
        EXPECT_EQ(req->bytes(), std::vector<uint8_t>(c.body.begin(), c.body.end()));
        // Searching for an empty part would succeed in every string, so "no error" needs a
        // comparison of its own.
        if (c.errorPart.empty())
            EXPECT_EQ(req->error(), "");
        else
            EXPECT_NE(req->error().find(c.errorPart), std::string::npos) << req->error();
    }
}

TEST_F(WebRequestTest, RepliesLongerThanTheCapFailAfterDecompression) {
    struct Case {
        std::string url;
        size_t maxBytes;
        size_t body;  // expected body size; 0: too large
    };
    // The 3000 byte reply passes a cap of 4096 and fails one of 2048. The zipped one would slip
    // under 64 KiB if only the received bytes were counted.
    const Case cases[] = {
        {Url("/big"), 4096, 3000},
        {Url("/big"), 2048, 0},
        {Url("/gzip"), WebRequest::kDefaultMaxBytes, 2u * 1024 * 1024},
        {Url("/gzip"), 64 * 1024, 0},  // a few kilobytes on the wire, but 2 MiB once unpacked
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url + " " + std::to_string(c.maxBytes));
        WebRequest::Options o;
        o.maxBytes = c.maxBytes;
        auto req = WebRequest::Get(c.url, o);
        Pump(req);
        // A refused reply gives no text at all, not the part that fitted, so 0 can stand for "too
        // large" in the table.
        EXPECT_EQ(req->text().size(), c.body);
        EXPECT_EQ(req->isNetworkError(), c.body == 0);
        if (c.body == 0) {
            EXPECT_EQ(req->error(), "Response too large");
        }
    }
}

TEST_F(WebRequestTest, SameHostRedirectsOnlyRefusesOtherHostsAndSchemes) {
    struct Case {
        std::string path;
        bool sameHostOnly;
        std::string body;
        std::string error;
    };
    // /hop-other appears twice to show that the option alone makes the difference: refused with
    // it, followed without it.
    const Case cases[] = {
        {"/hop-same", true, "hello from the server", ""},  // two hops on the same host
        {"/hop-other", true, "", "Redirect refused: http://localhost:"},
        {"/to-file", true, "", "Redirect refused: file:///etc/hostname"},
        {"/hop-other", false, "hello from the server", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + (c.sameHostOnly ? " same host only" : " any host"));
        WebRequest::Options o;
        o.sameHostRedirectsOnly = c.sameHostOnly;
        auto req = WebRequest::Get(Url(c.path), o);
        Pump(req);
        EXPECT_EQ(req->text(), c.body);
        if (c.error.empty()) {
            EXPECT_EQ(req->error(), "");
            EXPECT_EQ(req->responseCode(), 200);
        } else {
            EXPECT_TRUE(req->isNetworkError());
            // rfind with position 0 tests for a prefix. The whole message cannot be compared,
            // since the localhost address goes on with a port that changes from run to run.
            EXPECT_EQ(req->error().rfind(c.error, 0), 0u) << req->error();
        }
    }
}

// With following off, the 302 is itself the answer and not an error.
TEST_F(WebRequestTest, RedirectsAreNotFollowedWhenSwitchedOff) {
    auto req = WebRequest::Get(Url("/moved"), NoRedirects());
    Pump(req);
    EXPECT_EQ(req->responseCode(), 302);
    EXPECT_EQ(req->error(), "");
}

TEST_F(WebRequestTest, CallbackRunsOnceFromThePollThatFinishes) {
    int calls = 0;
    std::string seen;
    auto req = WebRequest::Get(Url("/text"), OnComplete([&](WebRequest& r) {
                                   ++calls;
                                   seen = r.text();
                               }));
    // Get must not finish the request itself, or the callback could run before the caller holds
    // the pointer.
    EXPECT_FALSE(req->isDone());
    Pump(req);
    // Further polls after the end must not run the callback again, and the finished request no
    // longer counts as active although req still holds it.
    WebRequest::PollAll();
    WebRequest::PollAll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, "hello from the server");
    EXPECT_EQ(WebRequest::activeCount(), 0u);
}

// The returned pointer is dropped at once, so something other than the caller has to keep the
// request alive until its callback has run. Pump needs that pointer, so the loop watches done
// instead, which is set only by a reply without error.
TEST_F(WebRequestTest, RequestRunsToTheEndWithoutTheCallerKeepingIt) {
    bool done = false;
    WebRequest::Get(Url("/text"), OnComplete([&](WebRequest& r) { done = r.error().empty(); }));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < deadline) {
        WebRequest::PollAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(done);
}

TEST_F(WebRequestTest, AbortStopsAtOnceWithoutCallback) {
    bool called = false;
    auto req = WebRequest::Get(Url("/slow"), OnComplete([&](WebRequest&) { called = true; }));
    // One poll first, so that Abort hits a request that has already been polled. It takes effect
    // without another poll, and the later one shows that no callback follows.
    WebRequest::PollAll();
    req->Abort();
    EXPECT_TRUE(req->isDone());
    EXPECT_TRUE(req->isNetworkError());
    EXPECT_EQ(req->error(), "Request aborted");
    WebRequest::PollAll();
    EXPECT_FALSE(called);
    EXPECT_EQ(WebRequest::activeCount(), 0u);
}

using FileRequestTest = testsupport::EngineTest;

TEST_F(FileRequestTest, AbortFromANeighboursCallbackInTheSamePollDropsTheCallback) {
    testsupport::TempDir tmp;
    const std::string url = "file://" + (tmp.path() / "absent.txt").string();
    // Declared before the first request because that request's callback uses it. The callback runs
    // in PollAll, after second has been assigned, and not inside Get, where the pointer would
    // still be null.
    std::shared_ptr<WebRequest> second;
    bool secondCalled = false;
    auto first = WebRequest::Get(url, OnComplete([&](WebRequest&) { second->Abort(); }));
    second = WebRequest::Get(url, OnComplete([&](WebRequest&) { secondCalled = true; }));
    WebRequest::PollAll();  // both finish here; the first callback runs first
    // The second request's own work may be over, but its callback is still pending when the first
    // one aborts it, and that is enough to cancel the call.
    EXPECT_TRUE(second->isDone());
    EXPECT_FALSE(secondCalled);
}

// Nothing here calls PollAll: stepping whole frames has to be enough for the request to finish.
TEST_F(WebRequestTest, TheFrameLoopPollsRequests) {
    auto req = WebRequest::Get(Url("/text"));
    for (int i = 0; i < 2000 && !req->isDone(); ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(req->isDone());
    EXPECT_EQ(req->text(), "hello from the server");
}


TEST_F(FileRequestTest, LocalFilesAreReadOnTheNextPoll) {
    testsupport::TempDir tmp;
    fs::path file = tmp.path() / "CSV" / "with space.csv";
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << kBinary;
    const std::string path = file.string();
    const std::string encoded = (tmp.path() / "CSV" / "with%20space.csv").string();

    struct Case {
        std::string url;
        bool found;
    };
    // The path already begins with a slash, so the second form has four in a row and must still
    // work. The scheme may be in capitals, %20 is decoded, and a host other than localhost is
    // refused even though the path exists.
    const Case cases[] = {
        {"file://" + path, true},
        {"file:///" + path, true},  // the usual "file:///" + absolute path
        {"file://localhost" + path, true},
        {"FILE://" + encoded, true},
        {"file://" + (tmp.path() / "CSV" / "absent.csv").string(), false},
        {"file://" + (tmp.path() / "CSV").string(), false},  // a folder
        {"file://otherhost" + path, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        bool called = false;
        auto req = WebRequest::Get(c.url, OnComplete([&](WebRequest&) { called = true; }));
        // Even a local file is not read inside Get; one frame later it is done and its callback
        // has run.
        EXPECT_FALSE(req->isDone());
        Frames(1);
        ASSERT_TRUE(req->isDone());
        EXPECT_TRUE(called);
        EXPECT_EQ(req->isNetworkError(), !c.found);
        // A missing file counts as a network error, never as an HTTP one.
        EXPECT_FALSE(req->isHttpError());
        EXPECT_EQ(req->error().empty(), c.found) << req->error();
        EXPECT_EQ(req->text(), c.found ? kBinary : "");
    }
    // The one way to a file's URL: relative paths from the working folder, odd bytes escaped.
    const fs::path before = fs::current_path();
    // The working folder belongs to the whole process, so it is changed only while the URLs are
    // made. It is restored before they are read, which works only if FileUrl has made them
    // absolute.
    fs::current_path(tmp.path());
    // Unescaped, "#" would start a fragment, "?" a query, and "%2F" would be decoded to a slash,
    // each naming another file.
    const std::string odd = "CSV/odd #1 %2F?.csv";
    std::ofstream(odd, std::ios::binary) << "odd";
    const std::string urls[] = {WebRequest::FileUrl("CSV/with space.csv"), WebRequest::FileUrl(odd),
                                WebRequest::FileUrl(path)};
    fs::current_path(before);
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        // Escaping a second time would turn "%25" into "%2525" and point to a file that does not
        // exist.
        EXPECT_EQ(WebRequest::FileUrl(url), url) << "a file URL is kept as it is";
        auto read = WebRequest::Get(url);
        Frames(1);
        ASSERT_TRUE(read->isDone());
        EXPECT_EQ(read->error(), "");
    }

    // A file longer than the cap is refused like a long reply.
    WebRequest::Options small;
    // 13 bytes for a file of 14, so being over by a single byte is already refused.
    small.maxBytes = kBinary.size() - 1;
    auto req = WebRequest::Get("file://" + path, small);
    Frames(1);
    ASSERT_TRUE(req->isDone());
    EXPECT_EQ(req->error(), "Response too large");
    EXPECT_EQ(req->text(), "");
}

}  // namespace
