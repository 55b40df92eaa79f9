#pragma once

#include "Engine/Base/BackgroundWork.h"
#include "Engine/Http/HttpResponse.h"

#include <curl/curl.h>

#include <array>
#include <atomic>
#include <memory>

namespace engine {

/// One request as libcurl runs it. Private to the HTTP client.
class HttpTransfer {
public:
    struct Timeouts {
        int connectSeconds = 30;
        int readSeconds = 60;
    };

    HttpTransfer(HttpRequestPtr request, Timeouts timeouts);
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    CURL* handle() const { return handle_.get(); }
    const HttpRequestPtr& request() const { return response_.request; }

    /// Rises in the order in which transfers were created.
    std::uint64_t number() const { return number_; }

    /// Gives up the response, and the request with it.
    HttpResponse finish(CURLcode result);

private:
    void describeRequest();
    static std::size_t receiveBody(char* bytes, std::size_t, std::size_t count, void* transfer);
    static std::size_t receiveHeader(char* bytes, std::size_t, std::size_t count, void* transfer);

    static inline std::atomic<std::uint64_t> created_ = 0;

    const std::uint64_t number_ = created_++;
    BackgroundWork work_;
    HttpResponse response_;
    std::array<char, CURL_ERROR_SIZE> errorText_{};
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers_{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, void (*)(CURL*)> handle_{curl_easy_init(), curl_easy_cleanup};
};

} // namespace engine
