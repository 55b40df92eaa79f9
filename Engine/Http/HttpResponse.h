#pragma once

#include "Engine/Http/HttpRequest.h"

#include <string>

namespace engine {

/// How an HttpRequest ended.
struct HttpResponse {
    static constexpr int kStatusOk = 200;

    HttpRequestPtr request;
    /// The whole body arrived and the status is 2xx.
    bool succeeded = false;
    /// 0 when no complete answer came.
    int status = 0;
    /// The header lines of the last answer, as they were received.
    std::string headers;
    std::string body;
    std::string errorText;
    double elapsedSeconds = 0;
};

} // namespace engine
