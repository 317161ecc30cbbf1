// What the device does for the app beyond drawing and sound: its memory size, opening a web or
// store address in the system's browser, quitting, and sharing a line of text (the system's share
// sheet on a phone; on the desktop the text goes to the clipboard).
#pragma once

#include <functional>
#include <string>

namespace gallop {

enum class ShareResult {
    SheetShown, // the system's share sheet took it
    Copied,     // no share sheet here: the text is on the clipboard
    Failed,
};

class Device {
public:
    // The system's memory in megabytes (0 when the system will not say).
    static int memoryMB();
    // Tests and the command line stand in another size; a negative one clears it.
    static void setMemoryMB(int megabytes);

    // Opens an https address in the system's browser or store app. Anything else (another
    // scheme, spaces, control characters) is refused and logged, so no text can reach the
    // launcher as anything but one web address. False when refused or when the system failed.
    static bool openUrl(const std::string& url);
    static bool isOpenableUrl(const std::string& url);
    // Replaces the system's launcher (tests, headless runs): it gets each address that passed the
    // check. An empty function puts the system's back.
    static void setUrlOpener(std::function<bool(const std::string&)> opener);

    // Asks the app to finish after this frame.
    static void quit();

    // Offers SUBJECT and TEXT to the system's share sheet where there is one; the desktop copies
    // the text to the clipboard instead.
    static ShareResult share(const std::string& subject, const std::string& text);
    // The clipboard's text, empty when there is none or no clipboard to read.
    static std::string clipboardText();
    static void setClipboardForTests(bool fake);
};

} // namespace gallop
