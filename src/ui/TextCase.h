// Upper case for the texts the panels shout (titles): ASCII and the accented Latin letters of the
// game's languages (é to É, ç to Ç, œ to Œ, ...); other scripts have no case and stay as they are,
// and so does ß.
#pragma once

#include <string>
#include <string_view>

namespace Kel {

std::string UpperCase(std::string_view text);

}  // namespace Kel
