#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpResponse;

/// What to send, and whom to tell. Not changed any more once it has been handed to the HttpClient.
struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;
    /// Whole header lines, "Name: value".
    std::vector<std::string> headers;
    /// The bytes of a POST.
    std::string body;

    /// For the sender's own use.
    std::string tag;
    std::intptr_t userData = 0;

    /// Exactly one of the two is called, on the main thread. Either may be empty.
    std::function<void(const HttpResponse&)> onCompleted;
    std::function<void(const HttpRequest&)> onDropped;
};

using HttpRequestPtr = std::shared_ptr<const HttpRequest>;

} // namespace engine
