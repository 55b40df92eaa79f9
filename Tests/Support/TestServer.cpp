/*
 * Runs the local server as a child process and turns the questions and orders of a test into HTTP
 * POSTs to its control interface. start() spawns the process, waits for its ready line and reads
 * the settings file; only then does url() hold an address that control() can use. post() throws on
 * a failed transfer and on a status other than 200, so callers see just good replies. The address
 * in settings_ outlives stop(), which lets a restart ask for the same port. What the server
 * received is unpacked by requestsOf(), and new faults go out through addFault().
 */
#include "Tests/Support/TestServer.h"

#include "Data/Json/GameJSONDocument.h"
#include "Data/Json/JsonBuilder.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <utility>

using velloquin::GameJSONValue;
using velloquin::JsonObject;

namespace test {
namespace {

constexpr const char* kPython = "/usr/bin/python3";
constexpr long kHttpOk = 200;

/// A pipe that no child inherits by accident.
struct Pipe {
    Pipe()
    {
        if (pipe2(ends, O_CLOEXEC) != 0)
            throw std::system_error(errno, std::generic_category(), "pipe");
    }
    // Skips an end set to -1, which is how start() takes an end over or marks it as closed
    // already.
    ~Pipe()
    {
        for (int end : ends)
            if (end >= 0)
                close(end);
    }
    // A copy would close the same two descriptors a second time.
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    int& readEnd() { return ends[0]; }
    int& writeEnd() { return ends[1]; }

    int ends[2] = {-1, -1};
};

// Takes the command line by value because posix_spawn wants writable characters: the pointers in
// `arguments` point into these strings and hold as long as they do.
pid_t spawn(std::vector<std::string> commandLine, int input, int output)
{
    std::vector<char*> arguments;
    for (std::string& argument : commandLine)
        arguments.push_back(argument.data());
    // The argument list has no length of its own; the null pointer ends it.
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicates made by dup2 do not carry O_CLOEXEC, so the child keeps these two while the
    // pipe's own descriptors close in it.
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    // Python's -m looks for the module from the working directory, so the child has to start in
    // the source folder.
    posix_spawn_file_actions_addchdir_np(&actions, sourceFolder().c_str());
    pid_t process = 0;
    // The error comes back as the return value and not through errno, hence its use in the
    // exception below.
    const int error = posix_spawn(&process, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::system_error(error, std::generic_category(), "starting the local server");
    return process;
}

// Reads byte by byte so that nothing after the line break is consumed. End of file or an error
// ends the line as well: a server that dies before it reports gives a text without "ready ", and
// start() fails instead of waiting.
std::string readLine(int descriptor)
{
    std::string line;
    for (char character = 0;;) {
        const ssize_t count = read(descriptor, &character, 1);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0 || character == '\n')
            return line;
        line += character;
    }
}

TestServer::Settings readSettings(const std::filesystem::path& path)
{
    std::ifstream file(path);
    const GameJSONValue json = velloquin::parseJson(std::string(std::istreambuf_iterator<char>(file), {}));
    return {json["api_base"].GetString(),      json["content_base"].GetString(), json["pixel_base"].GetString(),
            json["client_secret"].GetString(), json["upload_salt"].GetString(),  json["signing_window"].GetInt()};
}

// The signature is curl's for a write callback. Returning fewer bytes than were offered would make
// curl abort the transfer.
std::size_t appendToString(char* bytes, std::size_t, std::size_t count, void* text)
{
    static_cast<std::string*>(text)->append(bytes, count);
    return count;
}

std::string post(const std::string& url, const std::string& body)
{
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    std::string reply;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    // curl keeps the pointer and does not copy the text, so `body` has to live until the transfer
    // is done. The length is taken up to the first null byte.
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.c_str());
    // The star turns proxies off for every host, so a proxy set in the environment does not catch
    // calls to the local server.
    curl_easy_setopt(curl.get(), CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, appendToString);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &reply);
    const CURLcode result = curl_easy_perform(curl.get());

    // Stays 0 when no reply came at all, which fails the check below too.
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (result != CURLE_OK || status != kHttpOk)
        throw std::runtime_error(
            fmt::format("{} {}: {}", url, body, result == CURLE_OK ? reply.c_str() : curl_easy_strerror(result)));
    return reply;
}

/// The text of a non-empty object with one more member, whose value is JSON text already.
std::string withMember(const JsonObject& object, const char* name, std::string_view valueJson)
{
    // Drops the object's opening brace and puts a new one with the extra member in front:
    // {"user_id":7} with "state" and {"cash":0} becomes {"state":{"cash":0},"user_id":7}. An empty
    // object would leave a comma before the closing brace, and the value is inserted without any
    // check or quoting.
    return fmt::format(R"({{"{}":{},{})", name, valueJson, object.text().substr(1));
}

const char* nameOf(TestServer::Fault fault)
{
    // Indexed by the enum's value, so the order has to follow Fault exactly; a new fault needs its
    // name at the same place.
    constexpr const char* kNames[] = {"http_error", "drop",     "metadata", "delay",   "hold",
                                      "cut_body",   "truncate", "garbage",  "corrupt", "wrong_signature"};
    return kNames[static_cast<int>(fault)];
}

} // namespace

std::string TestServer::Request::operator[](const std::string& key) const
{
    // Reads through at() and not through the map's own operator[], which would insert missing keys
    // and is not available on a const object.
    return has(key) ? params.at(key) : std::string();
}

TestServer::TestServer(const Options& options) : options_(options)
{
    start();
}

TestServer::~TestServer()
{
    stop();
}

std::vector<std::string> TestServer::commandLine() const
{
    // Mid-afternoon, so that a test sees the same world at whatever hour it runs: today's daily event is open.
    std::vector<std::string> line = {kPython, "-m", "LocalServer", "--control", "--exit-with-stdin", "--start-hour=15"};
    line.push_back("--data=" + folder_.path().string());
    line.push_back("--cache=" + (sourceFolder() / "build" / "art-cache").string());
    line.push_back("--texts=" + (buildFolder() / "package-server").string());
    line.push_back("--interface=" + std::to_string(options_.interfaceVersion));
    if (options_.large)
        line.push_back("--large");
    if (!options_.chat)
        line.push_back("--no-chat");
    if (options_.stillClock)
        line.push_back("--still-clock");
    // Empty on the first start, when the server picks its port. After a stop the address is still
    // known, and what follows its last colon is asked for again: an address ending in ":8123"
    // gives "--port=8123".
    if (!url().empty())
        line.push_back("--port=" + url().substr(url().rfind(':') + 1));
    return line;
}

// Does nothing while a process runs, so a second call does not start another server on the same
// folder.
void TestServer::start()
{
    if (process_ != 0)
        return;
    Pipe input;
    Pipe output;
    process_ = spawn(commandLine(), input.readEnd(), output.writeEnd());
    // Taken out of the pipe so that its destructor leaves it open. The server sees its input end
    // when this closes, so it must last until stop().
    lifeline_ = std::exchange(input.writeEnd(), -1);
    // The child has its own copy. If ours stayed open, readLine() would never reach the end of
    // file after the child's death and would block for good.
    close(std::exchange(output.writeEnd(), -1));

    if (!readLine(output.readEnd()).starts_with("ready ")) {
        // The constructor's exception keeps the destructor from running, so the child has to be
        // ended and reaped here.
        stop();
        throw std::runtime_error("the local server did not start");
    }
    // Has to come before the first control(), which takes its address from these settings.
    settings_ = readSettings(settingsFile());
    // Sent after each start, a restart included.
    control("set_new_accounts",
            JsonObject().add("state", JsonObject().add("landing_scene", options_.landingScene)).text());
}

void TestServer::stop()
{
    if (process_ == 0)
        return;
    kill(process_, SIGTERM);
    close(std::exchange(lifeline_, -1));
    // Waits until the child is really gone, trying again when a signal interrupts, so that no
    // zombie remains and start() does not meet the old process.
    while (waitpid(process_, nullptr, 0) < 0 && errno == EINTR) {
    }
    process_ = 0;
}

// Reads both files anew on each call. The port is the first number of the list in ports.json.
TestServer::ChatServer TestServer::chatServer() const
{
    std::ifstream settings(settingsFile());
    std::ifstream ports(folder_.path() / "chat" / "ports.json");
    return {velloquin::parseJson(std::string(std::istreambuf_iterator<char>(ports), {}))[0].GetInt(),
            velloquin::parseJson(std::string(std::istreambuf_iterator<char>(settings), {}))["chat_trust_anchor"]
                .GetString()};
}

GameJSONValue TestServer::control(const std::string& name, std::string_view argumentsJson) const
{
    return velloquin::parseJson(post(url() + "/control/" + name, std::string(argumentsJson)));
}

std::vector<TestServer::Request> TestServer::requestsOf(const GameJSONValue& entries)
{
    std::vector<Request> requests;
    for (const auto& entry : entries.elements()) {
        // The whole entry is kept as `details` beside the parsed parameters, so keys that differ
        // by kind of request stay within reach.
        Request& request = requests.emplace_back(Request{entry["name"].GetString(), {}, entry});
        for (const auto& [key, value] : entry["params"].members())
            request.params[key] = value.GetString();
    }
    return requests;
}

// `atLeast` is the count that awaitCalls() has the server wait for; the other readers leave it at
// 0.
std::vector<TestServer::Request> TestServer::journal(const char* kind, const std::string& name, int atLeast) const
{
    const JsonObject arguments = JsonObject().add("kind", kind).add("name", name).add("at_least", atLeast);
    return requestsOf(control("journal", arguments.text()));
}

TestServer::CallsAndDownloads TestServer::callsAndDownloads(const std::string& name, bool clear) const
{
    const GameJSONValue found =
        control("calls_and_downloads", JsonObject().add("name", name).add("clear", clear).text());
    return {requestsOf(found["calls"]), requestsOf(found["downloads"])};
}

std::vector<TestServer::Request> TestServer::calls(const std::string& action) const
{
    return journal("calls", action);
}

std::vector<TestServer::Request> TestServer::downloads(const std::string& partOfAddress) const
{
    return journal("downloads", partOfAddress);
}

std::vector<TestServer::Request> TestServer::pixels(const std::string& event) const
{
    return journal("pixels", event);
}

std::vector<TestServer::Request> TestServer::errorReports(const std::string& errorType) const
{
    return journal("errors", errorType);
}

std::vector<TestServer::Request> TestServer::awaitCalls(const std::string& action, int count) const
{
    return journal("calls", action, count);
}

void TestServer::clearJournal()
{
    control("clear_journal");
}

// The one way in which faults are ordered. What `value` means depends on the kind: a status, a
// delay in milliseconds or, from order(), the metadata's type. `dataJson` has to be complete JSON,
// as it is inserted as it stands.
void TestServer::addFault(const std::string& target, const char* kind, int times, int value, std::string_view dataJson)
{
    JsonObject arguments;
    arguments.add("target", target).add("kind", kind).add("times", times).add("value", value);
    control("fault", withMember(arguments, "data", dataJson));
}

// Sends an empty object as the data.
void TestServer::fault(const std::string& target, Fault fault, int times, int value)
{
    addFault(target, nameOf(fault), times, value, "{}");
}

void TestServer::reply(const std::string& action, std::string_view dataJson, int times)
{
    addFault(action, "reply", times, 0, dataJson);
}

void TestServer::holdWithReply(const std::string& action, std::string_view dataJson)
{
    addFault(action, nameOf(Fault::Hold), 1, 0, dataJson);
}

void TestServer::order(const std::string& action, int type, std::string_view metadataJson, int times)
{
    addFault(action, nameOf(Fault::Metadata), times, type, metadataJson);
}

void TestServer::release()
{
    control("release");
}

void TestServer::clearFaults()
{
    control("clear_faults");
}

void TestServer::setAccount(std::string_view stateJson, std::int32_t userId)
{
    control("set_account", withMember(JsonObject().add("user_id", userId), "state", stateJson));
}

GameJSONValue TestServer::account(std::int32_t userId) const
{
    return control("get_account", JsonObject().add("user_id", userId).text());
}

std::int32_t TestServer::sessionHolder(const std::string& sessionId) const
{
    return control("session_holder", JsonObject().add("session_id", sessionId).text())["user_id"].GetInt();
}

TestServer::Login TestServer::createAccount(std::string_view stateJson, const std::string& deviceId)
{
    const GameJSONValue login =
        control("create_account", withMember(JsonObject().add("device_id", deviceId), "state", stateJson));
    return {login["user_id"].GetInt(), login["token"].GetString(), login["sid"].GetString()};
}

void TestServer::setToggle(const std::string& name, bool isOn)
{
    control("set_toggles", JsonObject().add(name, isOn).text());
}

void TestServer::setGameData(std::string_view valuesJson)
{
    control("set_game_data", valuesJson);
}

void TestServer::setReplyForm(ReplyForm form)
{
    // In the order of ReplyForm, whose value is the index.
    constexpr const char* kNames[] = {"signed", "plain", "msgpack"};
    control("set_reply_form", JsonObject().add("form", kNames[static_cast<int>(form)]).text());
}

std::int64_t TestServer::advanceClock(std::int64_t seconds)
{
    return control("advance_clock", JsonObject().add("seconds", seconds).text())["now"].GetInt64();
}

void TestServer::raiseVersion(std::int32_t garmentId)
{
    control("raise_version", JsonObject().add("garment_id", garmentId).text());
}

void TestServer::raiseVersion(Catalogue catalogue)
{
    // In the order of Catalogue, whose value is the index.
    constexpr const char* kNames[] = {"garments", "silhouettes", "avatars"};
    control("raise_version", JsonObject().add("catalogue", kNames[static_cast<int>(catalogue)]).text());
}

std::vector<TestServer::Product> TestServer::products(std::string_view wantedJson, int limit) const
{
    std::vector<Product> found;
    const std::string arguments = withMember(JsonObject().add("limit", limit), "wanted", wantedJson);
    for (const auto& entry : control("find_products", arguments).elements())
        found.push_back({entry["id"].GetInt(), entry["name"].GetString(), entry["price"].GetInt(),
                         entry["brand_id"].GetInt(), entry});
    return found;
}

TestServer::Product TestServer::product(std::string_view wantedJson) const
{
    // Asks for one product at most, so the server need not list all that match.
    const std::vector<Product> found = products(wantedJson, 1);
    if (found.empty())
        throw std::runtime_error(fmt::format("the sample world has no product with {}", wantedJson));
    return found.front();
}

} // namespace test
