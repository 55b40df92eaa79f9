/*
 * Prepares one libcurl easy handle for a request, gathers what arrives, and turns libcurl's result
 * code into an HttpResponse. The constructor gives libcurl this object's own address, so while the
 * transfer runs the two static callbacks write straight into response_. Once the transfer is over,
 * finish adds status, time and error text and moves the response out.
 */
#include "Engine/Http/HttpTransfer.h"

#include <cstdlib>
#include <string_view>

namespace engine {
namespace {

// 256 * 1048576 = 268435456 bytes; a body of exactly that size still passes.
constexpr std::size_t kLargestBody = 256U << 20;
constexpr long kMostRedirects = 5;

/// Addresses can come from a server, which must not be able to name a local file.
constexpr const char* kProtocols = "http,https";

} // namespace

HttpTransfer::HttpTransfer(HttpRequestPtr request, Timeouts timeouts)
{
    response_.request = std::move(request);
    describeRequest();

    CURL* curl = handle();
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMostRedirects);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    // Keeps libcurl from using signals for its time-outs, which would not suit a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // The option overrides the environment variables, so it is set only where neither exists.
    if (!std::getenv("no_proxy") && !std::getenv("NO_PROXY"))
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");

    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeouts.connectSeconds));
    // Less than one byte per second for readSeconds aborts the transfer; a slow but steady one may
    // take as long as it likes.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(timeouts.readSeconds));

    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText_.data());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &receiveBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &receiveHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
}

void HttpTransfer::describeRequest()
{
    const HttpRequest& request = *response_.request;
    curl_easy_setopt(handle(), CURLOPT_URL, request.url.c_str());
    for (const std::string& header : request.headers)
        headers_.reset(curl_slist_append(headers_.release(), header.c_str()));
    curl_easy_setopt(handle(), CURLOPT_HTTPHEADER, headers_.get());
    if (request.method == HttpRequest::Method::Post) {
        curl_easy_setopt(handle(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        // libcurl does not copy these bytes. The request held in response_ keeps them alive until
        // finish moves it out.
        curl_easy_setopt(handle(), CURLOPT_POSTFIELDS, request.body.data());
    }
}

std::size_t HttpTransfer::receiveBody(char* bytes, std::size_t, std::size_t count, void* transfer)
{
    std::string& body = static_cast<HttpTransfer*>(transfer)->response_.body;
    // Taking fewer bytes than were offered makes libcurl abort with a write error, so finish then
    // drops the partial body.
    if (body.size() + count > kLargestBody)
        return 0;
    body.append(bytes, count);
    return count;
}

std::size_t HttpTransfer::receiveHeader(char* bytes, std::size_t, std::size_t count, void* transfer)
{
    std::string& headers = static_cast<HttpTransfer*>(transfer)->response_.headers;
    const std::string_view line(bytes, count);
    if (line.starts_with("HTTP/")) // Another answer begins, after a redirection.
        headers.clear();
    headers += line;
    return count;
}

HttpResponse HttpTransfer::finish(CURLcode result)
{
    curl_easy_getinfo(handle(), CURLINFO_TOTAL_TIME, &response_.elapsedSeconds);
    if (result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(handle(), CURLINFO_RESPONSE_CODE, &status);
        response_.status = static_cast<int>(status);
        // Integer division: 204 / 100 is 2 and succeeds, 404 / 100 is 4 and does not.
        response_.succeeded = status / 100 == 2;
    } else {
        response_.body.clear();
        // The buffer stays empty when libcurl has no detail to give; the general text for the code
        // stands in.
        response_.errorText = errorText_.front() ? errorText_.data() : curl_easy_strerror(result);
    }
    return std::move(response_);
}

} // namespace engine
