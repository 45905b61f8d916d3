/*
 * Runs GET requests on one curl multi handle and hands each outcome to whoever holds the request.
 * Get sets up a transfer and enters it in the running map; Poll, called from Get and after each
 * frame's routines, lets curl move data and passes completed transfers to Finish. Finish settles
 * the outcome, releases the curl handle and sets the signal that routines wait for. The map and
 * the caller's HttpRequest share one RequestState, whose client pointer is set only while its
 * transfer is in the map.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/engine/Log.h"

namespace mi {

namespace net {

// curl keeps raw pointers into this state, as write target and error buffer, so it must outlive
// the easy handle; the running map's share sees to that.
struct RequestState {
    Signal done;
    HttpClient* client = nullptr;  // null once over, or once the client is gone
    CURL* easy = nullptr;
    HttpOptions options;
    std::string url;
    std::string body;
    std::string error;
    long status = 0;
    bool networkError = false;
    bool overCap = false;
    char curlError[CURL_ERROR_SIZE] = {};
};

}  // namespace net

namespace {

HttpClient*& CurrentClient() {
    static HttpClient* current = nullptr;
    return current;
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The cap is inclusive: with a cap of 64 and 60 bytes held, a piece of 4 is taken and a piece of 5
// ends the transfer.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto& state = *static_cast<net::RequestState*>(user);
    const size_t n = size * count;
    if (state.body.size() + n > state.options.maxBodyBytes) {
        // Returning less than given makes curl end the transfer with a write error.
        state.overCap = true;
        return 0;
    }
    state.body.append(data, n);
    return n;
}

long Millis(double seconds) { return static_cast<long>(seconds * 1000.0); }

// Part of the body may have arrived already; it is dropped, so a failed request has an error and
// no body.
void Fail(net::RequestState& state, std::string why) {
    state.networkError = true;
    state.error = std::move(why);
    state.body.clear();
}

}  // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::string userAgent;
    std::map<CURL*, std::shared_ptr<net::RequestState>> running;

    void Finish(CURL* easy, CURLcode code) {
        auto it = running.find(easy);
        if (it == running.end()) return;
        std::shared_ptr<net::RequestState> state = it->second;
        running.erase(it);
        curl_multi_remove_handle(multi, easy);
        // overCap is asked first, because curl reports a piece refused by WriteBody only as a
        // general write error.
        if (state->overCap || code == CURLE_FILESIZE_EXCEEDED) {
            Fail(*state, "the answer is larger than " + std::to_string(state->options.maxBodyBytes) + " bytes");
        } else if (code != CURLE_OK) {
            Fail(*state, state->curlError[0] != '\0' ? state->curlError : curl_easy_strerror(code));
        } else {
            // Must come before the cleanup, which frees the handle. On the failing branches the
            // status stays 0.
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &state->status);
        }
        curl_easy_cleanup(easy);
        state->easy = nullptr;
        state->client = nullptr;
        // Set last, so that a waiting routine finds the outcome complete; with client already
        // null, dropping the request then cancels nothing.
        state->done.Set();
    }
};

HttpRequest::HttpRequest(std::shared_ptr<net::RequestState> state) : state_(std::move(state)) {}

HttpRequest::~HttpRequest() { Cancel(); }

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    // Without this check a self-move would cancel the request and lose its state.
    if (this != &other) {
        Cancel();
        state_ = std::move(other.state_);
    }
    return *this;
}

void HttpRequest::Cancel() {
    if (state_ && state_->client != nullptr) state_->client->Cancel(*state_);
    state_.reset();
}

// An empty handle gives a signal that nothing here sets, so a routine should not await one.
HttpRequest::operator const Signal&() const {
    static const Signal never;
    return state_ ? state_->done : never;
}

bool HttpRequest::done() const { return state_ && state_->done.IsSet(); }
// An empty handle counts as a network error although it is not done.
bool HttpRequest::isNetworkError() const { return !state_ || state_->networkError; }
bool HttpRequest::isHttpError() const { return state_ && !state_->networkError && state_->status >= 400; }
long HttpRequest::status() const { return state_ ? state_->status : 0; }

const std::string& HttpRequest::body() const {
    static const std::string none;
    return state_ ? state_->body : none;
}

const std::string& HttpRequest::error() const {
    static const std::string noRequest = "no request";
    return state_ ? state_->error : noRequest;
}

HttpClient::HttpClient(Runtime& runtime, std::string userAgent) : runtime_(runtime), impl_(std::make_unique<Impl>()) {
    impl_->userAgent = std::move(userAgent);
    InitCurlOnce();
    impl_->multi = curl_multi_init();
    runtime_.AddSystem(this);
    // Clients stack: if B is made while A is current, B remembers A and gives the place back when
    // it ends.
    previous_ = std::exchange(CurrentClient(), this);
}

HttpClient::~HttpClient() {
    runtime_.RemoveSystem(this);
    // Whoever still holds a request sees it end as cancelled.
    while (!impl_->running.empty()) {
        // The binding copies the map entry, so both names outlive the erase in Finish, which also
        // shortens the map and so ends the loop.
        auto [easy, state] = *impl_->running.begin();
        // Otherwise Finish would report the size cap instead of the text written below.
        state->overCap = false;
        std::snprintf(state->curlError, sizeof state->curlError, "cancelled: the game is closing");
        impl_->Finish(easy, CURLE_ABORTED_BY_CALLBACK);
    }
    curl_multi_cleanup(impl_->multi);
    if (CurrentClient() == this) CurrentClient() = previous_;
}

HttpClient* HttpClient::Current() { return CurrentClient(); }

HttpRequest HttpClient::Get(const std::string& url, const HttpOptions& options) {
    auto state = std::make_shared<net::RequestState>();
    state->options = options;
    state->url = url;
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        Fail(*state, "curl could not make a request");
        state->done.Set();
        return HttpRequest(state);
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, options.maxRedirects > 0 ? 1L : 0L);
    // curl takes -1 as no limit, so negative values become 0.
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(options.maxRedirects, 0)));
    // Never talk to a peer whose certificate or name does not check out.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Millis(options.connectTimeout));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Millis(options.requestTimeout));
    // Refused up front when the server announces a larger body; counted as it arrives when not.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, state.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, state->curlError);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, impl_->userAgent.c_str());
    state->easy = easy;
    state->client = this;
    // Entered before Poll, since Finish ignores a handle that is not in the map.
    impl_->running.emplace(easy, state);
    curl_multi_add_handle(impl_->multi, easy);
    // Starts the transfer now instead of at the frame's end; the request may already be done when
    // it is returned.
    Poll();
    return HttpRequest(state);
}

// Ends the transfer without setting done. The calling HttpRequest still holds its share, so the
// reference stays valid after the erase.
void HttpClient::Cancel(net::RequestState& state) {
    auto it = impl_->running.find(state.easy);
    if (it == impl_->running.end()) return;
    curl_multi_remove_handle(impl_->multi, state.easy);
    curl_easy_cleanup(state.easy);
    impl_->running.erase(it);
    state.easy = nullptr;
    state.client = nullptr;
}

void HttpClient::Poll() {
    if (impl_->running.empty()) return;
    int stillRunning = 0;
    curl_multi_perform(impl_->multi, &stillRunning);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
        // The result is passed by value, as the message does not outlive the handle's removal in
        // Finish.
        if (msg->msg == CURLMSG_DONE) impl_->Finish(msg->easy_handle, msg->data.result);
    }
}

size_t HttpClient::Running() const { return impl_->running.size(); }

void HttpClient::Advance(FramePhase phase) {
    if (phase == FramePhase::AfterRoutines) Poll();
}

HttpRequest HttpGet(const std::string& url, const HttpOptions& options) {
    if (HttpClient* client = HttpClient::Current()) return client->Get(url, options);
    auto state = std::make_shared<net::RequestState>();
    Fail(*state, "no HTTP client is running");
    state->done.Set();
    return HttpRequest(state);
}

}  // namespace mi
