// GET requests through the frame loop against a server of the test's own: what each kind of
// answer, or no answer, ends as, and that a frame never waits for the network.

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/net/HttpClient.h"
#include "platform/net/LocalHttpServer.h"
#include "platform/net/LocalTlsServer.h"

namespace mi {
namespace {

using test::HttpReply;
using Clock = std::chrono::steady_clock;

// A component whose routine waits for one request, as the game's fetches do.
class Fetcher : public Component {
public:
    HttpOptions options;
    std::optional<HttpRequest> finished;
    int resumedOnFrame = -1;

    Routine Fetch(std::string url) {
        HttpRequest request = HttpGet(url, options);
        co_await request;
        resumedOnFrame = Time::frameCount;
        finished = std::move(request);
    }
};

class Http : public ::testing::Test {
protected:
    // Frames until the routine has its answer, within a wall-clock bound; the longest
    // single frame is kept to show that none of them waited on the network.
    void RunUntilDone(double boundSeconds = 10) {
        const auto end = Clock::now() + std::chrono::duration<double>(boundSeconds);
        while (!fetcher->finished && Clock::now() < end) {
            const auto before = Clock::now();
            rt.Frame(1.0 / 60);
            longestFrame = std::max(longestFrame, Clock::now() - before);
            ++frames;
        }
        ASSERT_TRUE(fetcher->finished) << "no answer within " << boundSeconds << " s";
    }
    const HttpRequest& Fetch(const std::string& url) {
        fetcher->StartCoroutine(fetcher->Fetch(url));
        RunUntilDone();
        return *fetcher->finished;
    }

    Runtime rt;
    HttpClient client{rt, "merge-idle-test/1.2"};
    test::LocalHttpServer server;
    Fetcher* fetcher = rt.CreateObject("fetcher")->AddComponent<Fetcher>();
    Clock::duration longestFrame{};
    int frames = 0;
};

TEST_F(Http, AnAnswerArrivesWholeOnTheMainThreadThroughTheRoutine) {
    server.Answer("/api.php", {200, "1700000000"});
    const HttpRequest& r = Fetch(server.Url("/api.php"));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.status(), 200);
    EXPECT_EQ(r.body(), "1700000000");
    EXPECT_EQ(client.Running(), 0u);
    EXPECT_GT(frames, 0);
}

// The client names itself as the game told it to; the platform has no name of its own to send.
TEST_F(Http, EveryRequestCarriesTheUserAgentItWasGiven) {
    server.Answer("/api.php", {200, "1"});
    ASSERT_TRUE(Fetch(server.Url("/api.php")).ok());
    EXPECT_NE(server.LastRequest("/api.php").find("\r\nUser-Agent: merge-idle-test/1.2\r\n"), std::string::npos)
        << server.LastRequest("/api.php");
}

TEST_F(Http, FailuresEndAsErrorsWithTheirReason) {
    struct Case {
        const char* name;
        HttpReply reply;
        bool networkError;
        const char* reason;
    };
    const Case cases[] = {
        {"error status", {503, "busy"}, false, ""},
        {"body over its cap", {200, std::string(65, '7')}, true, "larger than 64 bytes"},
        {"body over its cap, no length given", {200, std::string(65, '7'), HttpReply::Way::NoLength}, true,
         "larger than 64 bytes"},
        {"hang past the timeout", {200, "1", HttpReply::Way::Hang}, true, "imed out"},
        {"slow drip past the timeout", {200, std::string(40, '1'), HttpReply::Way::Drip, 60}, true, "imed out"},
    };
    fetcher->options = {.maxBodyBytes = 64, .connectTimeout = 1, .requestTimeout = 0.4};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fetcher->finished.reset();
        server.Answer("/t", c.reply);
        const HttpRequest& r = Fetch(server.Url("/t"));
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.isNetworkError(), c.networkError);
        EXPECT_EQ(r.isHttpError(), !c.networkError);
        EXPECT_NE(r.error().find(c.reason), std::string::npos) << r.error();
        if (c.networkError) {
            EXPECT_EQ(r.body(), "") << "no part of a failed answer is handed on";
        }
    }
    // A client that waited in a frame would hold that frame for a whole timeout (0.4 s at
    // least, for the hang); a loaded machine slows frames, but not to most of that.
    EXPECT_LT(longestFrame, std::chrono::milliseconds(300)) << "a frame waited for the network";
}

TEST_F(Http, NobodyListeningFailsAtOnce) {
    // The server's own port once it is gone is as closed as a port can be.
    std::string url;
    {
        test::LocalHttpServer gone;
        url = gone.Url("/Data.xml");
    }
    const HttpRequest& r = Fetch(url);
    EXPECT_TRUE(r.isNetworkError());
    EXPECT_LT(frames, 30);
}

TEST_F(Http, RedirectsAreFollowedOnlyAFewTimes) {
    server.Answer("/final", {200, "here"});
    server.Answer("/one", HttpReply::Redirect("/final"));
    EXPECT_EQ(Fetch(server.Url("/one")).body(), "here");

    server.Answer("/loop", HttpReply::Redirect("/loop"));
    fetcher->finished.reset();
    const HttpRequest& r = Fetch(server.Url("/loop"));
    EXPECT_TRUE(r.isNetworkError());
    EXPECT_EQ(server.Hits("/loop"), 4) << "the first request and three redirects";
}

TEST_F(Http, RedirectsNeverLeaveHttpAndHttps) {
    server.Answer("/away", HttpReply::Redirect("file:///etc/passwd"));
    const HttpRequest& r = Fetch(server.Url("/away"));
    EXPECT_TRUE(r.isNetworkError());
    EXPECT_EQ(r.body(), "");
}

// A plain libcurl request that trusts exactly this certificate, as no game request can: it
// shows the server speaks TLS soundly, so a refusal is about the certificate alone.
std::string TrustingGet(const std::string& url, const std::string& pem) {
    CURL* easy = curl_easy_init();
    std::string body;
    curl_blob trusted{const_cast<char*>(pem.data()), pem.size(), CURL_BLOB_COPY};
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &trusted);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, +[](char* data, size_t, size_t n, void* out) {
        static_cast<std::string*>(out)->append(data, n);
        return n;
    });
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    const CURLcode code = curl_easy_perform(easy);
    curl_easy_cleanup(easy);
    return code == CURLE_OK ? body : std::string("failed: ") + curl_easy_strerror(code);
}

TEST_F(Http, HttpsRefusesAPeerThatCannotProveItself) {
    test::LocalTlsServer tls("1700000000");
    ASSERT_EQ(TrustingGet(tls.Url("/api.php"), tls.CertificatePem()), "1700000000");

    const HttpRequest& r = Fetch(tls.Url("/api.php"));
    EXPECT_TRUE(r.isNetworkError());
    EXPECT_EQ(r.body(), "");
    EXPECT_NE(r.error().find("SSL certificate problem"), std::string::npos) << r.error();
    EXPECT_NE(r.error().find("self-signed certificate"), std::string::npos) << r.error();
    // The refusal ended the handshake: the server heard why and never answered.
    ASSERT_TRUE(tls.WaitForConnections(2));
    EXPECT_EQ(tls.Handshakes(), 2);
    EXPECT_EQ(tls.Answered(), 1) << "only the client told to trust it";
    const std::vector<std::string> failures = tls.Failures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("unknown ca"), std::string::npos) << failures[0];
    EXPECT_LT(frames, 120) << "refused at the handshake, not by a timeout";
}

TEST_F(Http, AStoppedRoutineCancelsItsRequest) {
    server.Answer("/slow", {200, "x", HttpReply::Way::Hang});
    fetcher->StartCoroutine(fetcher->Fetch(server.Url("/slow")));
    rt.Frame(1.0 / 60);
    EXPECT_EQ(client.Running(), 1u);
    fetcher->StopAllCoroutines();
    rt.Frame(1.0 / 60);  // a stopped routine ends with the frame's routines
    EXPECT_EQ(client.Running(), 0u);
}

TEST(HttpWithoutClient, ARequestWithNoClientHasFailedAlready) {
    HttpRequest r = HttpGet("http://127.0.0.1:9/");
    EXPECT_TRUE(r.done());
    EXPECT_TRUE(r.isNetworkError());
}

}  // namespace
}  // namespace mi
