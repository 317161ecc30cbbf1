#include "engine/platform/Device.h"

#include <SDL.h>

#include <atomic>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/AppLoop.h"

namespace gallop {
namespace {

// -1 means no override; 0 is a real forced value, so memoryMB() tests for >= 0.
std::atomic<int> gMemoryOverride{-1};

struct Hooks {
    std::mutex lock;
    std::function<bool(const std::string&)> opener;
    bool fakeClipboard = false;
    std::string fakeText;
};

Hooks& hooks() {
    static Hooks h;
    return h;
}

} // namespace

int Device::memoryMB() {
    const int forced = gMemoryOverride.load();
    if (forced >= 0) return forced;
    const int mb = SDL_GetSystemRAM();
    return mb > 0 ? mb : 0;
}

void Device::setMemoryMB(int megabytes) {
    gMemoryOverride.store(megabytes < 0 ? -1 : megabytes);
}

bool Device::isOpenableUrl(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size() || url.size() > 2048 || url.compare(0, scheme.size(), scheme) != 0)
        return false;
    // Printable ASCII with no spaces and no quotes: nothing a launcher could read as a second
    // argument or an option.
    for (unsigned char c : url)
        if (c <= ' ' || c >= 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
    return true;
}

bool Device::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        Log::error("open address: refused '", url.substr(0, 200), "' (only plain https addresses open)");
        return false;
    }
    // Copied out so the call below runs without the lock; an opener that calls setUrlOpener()
    // would otherwise deadlock on this non-recursive mutex.
    std::function<bool(const std::string&)> opener;
    {
        std::lock_guard<std::mutex> g(hooks().lock);
        opener = hooks().opener;
    }
    if (opener) return opener(url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::error("open address: the system could not open ", url, ": ", SDL_GetError());
        return false;
    }
    Log::info("open address: ", url);
    return true;
}

void Device::setUrlOpener(std::function<bool(const std::string&)> opener) {
    std::lock_guard<std::mutex> g(hooks().lock);
    hooks().opener = std::move(opener);
}

void Device::quit() {
    Log::info("quit asked for");
    AppLoop::quit();
}

ShareResult Device::share(const std::string& subject, const std::string& text) {
    // A desktop has no share sheet; the clipboard lets the player paste the text where they like.
    Hooks& h = hooks();
    {
        std::lock_guard<std::mutex> g(h.lock);
        if (h.fakeClipboard) {
            h.fakeText = text;
            return ShareResult::Copied;
        }
    }
    // SDL's clipboard belongs to its video subsystem, so a headless run fails here unless the fake
    // clipboard took the text above.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        Log::error("share '", subject, "': no clipboard without a window");
        return ShareResult::Failed;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::error("share '", subject, "': cannot set the clipboard: ", SDL_GetError());
        return ShareResult::Failed;
    }
    Log::info("share '", subject, "': copied to the clipboard");
    return ShareResult::Copied;
}

std::string Device::clipboardText() {
    Hooks& h = hooks();
    {
        std::lock_guard<std::mutex> g(h.lock);
        if (h.fakeClipboard) return h.fakeText;
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return {};
    // SDL hands over an allocated string, which must be copied before it is released with
    // SDL_free.
    char* s = SDL_GetClipboardText();
    std::string out = s ? s : "";
    SDL_free(s);
    return out;
}

void Device::setClipboardForTests(bool fake) {
    std::lock_guard<std::mutex> g(hooks().lock);
    hooks().fakeClipboard = fake;
    // Cleared when switching either way, so text from an earlier test never carries over.
    hooks().fakeText.clear();
}

} // namespace gallop
