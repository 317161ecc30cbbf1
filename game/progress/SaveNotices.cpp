/*
 * Turns the store's reports into on-screen notices. Once installed, a listener receives each
 * report, picks the wording by its kind and, for a failed save, by the error behind it, and shows
 * it for a time that also depends on the kind.
 */
#include "game/progress/SaveNotices.h"

#include <cerrno>

#include "engine/store/Prefs.h"
#include "engine/ui/Notices.h"

namespace gallop::game {
namespace {

bool diskFull(std::error_code ec) {
    // The std::errc comparisons match by meaning, whereas EDQUOT has to be compared by its raw
    // number.
    return ec == std::errc::no_space_on_device || ec == std::errc::file_too_large ||
           ec.value() == EDQUOT; // no std::errc name for a full quota
}

bool readOnly(std::error_code ec) {
    return ec == std::errc::read_only_file_system || ec == std::errc::permission_denied ||
           ec == std::errc::operation_not_permitted;
}

} // namespace

std::string SaveNotices::wording(const StoreReport& report) {
    switch (report.kind) {
    case StoreReport::Kind::Unreadable:
        return "Saved progress could not be read and is left untouched. Nothing will be saved until you "
               "restart the game.";
    case StoreReport::Kind::SaveFailed:
        // The cause only changes the wording; an error that is neither a full disk nor a refused
        // write gets the general sentence below.
        if (diskFull(report.error))
            return "Progress cannot be saved: the device is full. It is kept while you play and saved "
                   "once there is room.";
        if (readOnly(report.error))
            return "Progress cannot be saved: the save folder is read-only. It is kept while you play "
                   "and saved once it can be.";
        return "Progress cannot be saved right now. It is kept while you play and saved once it can be.";
    case StoreReport::Kind::SaveWorksAgain:
        return "Progress saved again.";
    }
    // Reached only by a kind outside the cases above, which gives an empty text.
    return {};
}

float SaveNotices::seconds(const StoreReport& report) {
    // Good news stays 3 seconds, while the longer texts about trouble get 7.
    return report.kind == StoreReport::Kind::SaveWorksAgain ? 3.f : 7.f;
}

void SaveNotices::install() {
    // The lambda captures nothing and calls static functions, so no SaveNotices object has to
    // outlive the listener.
    Prefs::setListener(
        [](const StoreReport& report) { ui::Notices::show(wording(report), seconds(report)); });
}

void SaveNotices::uninstall() {
    Prefs::setListener(nullptr);
}

} // namespace gallop::game
