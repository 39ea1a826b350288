// Opening a link in the system browser, through SDL's URL opener: no shell and no command line
// built from the address. On a Unix desktop SDL hands the link to xdg-open and cannot tell
// whether that exists, so a missing xdg-open is found on the PATH first and reported as the
// reason the link did not open. The caller has checked that the link is a web address.
#pragma once

#include <string>

namespace thumparo {

// True when a browser was asked to open `url`; otherwise false with why in `problem`.
bool OpenInBrowser(const std::string& url, std::string& problem);

}  // namespace thumparo
