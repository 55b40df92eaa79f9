/*
 * Sends requests through the shared HTTP client to a local test server that can be told to fail in
 * chosen ways. Transfers run in the background, but their callbacks run on the test's own thread
 * when the scheduler is updated, and there they note tags and keep the last response. Until that
 * update, a finished answer is still waiting and can be dropped.
 */
#include "Engine/Http/HttpClient.h"

#include "Engine/Base/BackgroundWork.h"
#include "Engine/Base/Scheduler.h"
#include "Tests/Support/TestServer.h"

#include <gmock/gmock.h>

#include <string>
#include <thread>
#include <utility>

namespace engine {
namespace {

using Fault = test::TestServer::Fault;
using testing::ElementsAre;
using testing::HasSubstr;

class HttpClientThreads : public testing::Test {
protected:
    // Replaces the tag and both callbacks of the request passed in. The callbacks point at the
    // fixture, so they must have run or been discarded before it is destroyed.
    HttpRequestPtr request(const std::string& tag, HttpRequest made)
    {
        made.tag = tag;
        made.onCompleted = [this, mainThread = std::this_thread::get_id()](const HttpResponse& response) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            events.push_back(response.request->tag);
            last = response;
        };
        made.onDropped = [this](const HttpRequest& dropped) { events.push_back("dropped " + dropped.tag); };
        return std::make_shared<HttpRequest>(std::move(made));
    }

    HttpRequestPtr call(const std::string& tag, const std::string& action = "Poll")
    {
        // A body with a NUL byte inside, which the transfer must carry whole.
        std::string body("&binary=a\0b", 11);
        body.append("&action=").append(action);
        return request(tag, {.method = HttpRequest::Method::Post,
                             .url = server.url() + "/api.php?a=" + action,
                             .headers = {"Accept: application/vnd.msgpack"},
                             .body = std::move(body)});
    }

    // Waits first and updates second, because the update delivers only answers that have already
    // arrived.
    static void finish()
    {
        ASSERT_TRUE(BackgroundWork::waitUntilIdle());
        scheduler().update(0);
    }

    test::TestServer server;
    HttpClient& client = HttpClient::instance();
    std::vector<std::string> events;
    HttpResponse last;
};

TEST_F(HttpClientThreads, CarriesBytesAndHeadersBothWays)
{
    client.send(call("a"));
    finish();
    EXPECT_TRUE(last.succeeded);
    EXPECT_THAT(last.headers, HasSubstr("Content-Type: application/vnd.msgpack"));
    EXPECT_GT(last.elapsedSeconds, 0);
    EXPECT_EQ(server.calls("Poll").at(0)["binary"], std::string("a\0b", 3));
}

TEST_F(HttpClientThreads, OnlyAWholeAnswerWithAGoodStatusSucceeds)
{
    // An error status is still a complete answer, so it keeps its 500 and has no error text. A cut
    // or dropped connection reports status 0 and a text instead.
    const std::pair<Fault, int> cases[] = {{Fault::HttpError, 500}, {Fault::CutBody, 0}, {Fault::Drop, 0}};
    for (const auto& [fault, status] : cases) {
        server.fault("Poll", fault);
        client.sendImmediate(call("a"));
        finish();
        EXPECT_FALSE(last.succeeded);
        EXPECT_EQ(last.status, status);
        EXPECT_EQ(last.errorText.empty(), status != 0);
    }

    // The client must not read local files: the request still completes, but with an empty body.
    // Checking the tag shows that the response is not left over from the loop.
    client.send(request("file", {.url = "file://" + server.settingsFile().string()}));
    finish();
    EXPECT_EQ(last.request->tag, "file");
    EXPECT_EQ(last.body, "");
}

TEST_F(HttpClientThreads, ASilentPeerRunsIntoTheReadTimeout)
{
    server.fault("Poll", Fault::Hold);
    // The server takes the call and stays silent, so the short second limit has to end it, with
    // one completion and status 0.
    client.setTimeouts(30, 1);
    client.send(call("a"));
    finish();
    EXPECT_THAT(events, ElementsAre("a"));
    EXPECT_EQ(last.status, 0);
}

TEST_F(HttpClientThreads, QueuedRequestsWaitTheirTurnAndCanBeDropped)
{
    client.send(call("undelivered"));
    // Waits without updating the scheduler, so this answer has arrived but its callback has not
    // run.
    ASSERT_TRUE(BackgroundWork::waitUntilIdle());

    server.fault("LaunchGame", Fault::Hold, test::TestServer::kAlways);
    client.send(call("running", "LaunchGame"));
    client.send(call("waiting"));
    // Makes sure that "running" has left the queue, or clearing could drop it too.
    server.awaitCalls("LaunchGame", 1);
    for (int count = 0; count < 11; ++count)
        client.sendImmediate(call("immediate", "LaunchGame"));
    // The eleven immediate calls do not queue behind the held one, so twelve are open at once.
    server.awaitCalls("LaunchGame", 12);

    client.clearQueues();
    scheduler().update(0);
    // Emptying the list here lets the later count cover only the twelve released calls.
    EXPECT_THAT(std::exchange(events, {}), ElementsAre("dropped undelivered", "dropped waiting"));

    server.release();
    finish();
    EXPECT_EQ(events.size(), 12U);
    // The single call is "undelivered"; "waiting" was dropped before it was sent.
    EXPECT_EQ(server.calls("Poll").size(), 1U);
}

} // namespace
} // namespace engine
