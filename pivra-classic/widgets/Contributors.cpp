/*
 * The credit tables the About dialog reads. authorList and thanksList are filtered by each
 * program's tags. Each entry initialises name, spelled e-mail, web, role and tags, in that order.
 * An empty e-mail or web field gives a row without that link.
 */
#include "Contributors.h"

namespace Velkor {

// The suite is credited to its team as a whole; no person is named.
const std::vector<Contributor> authorList = {
    {"The Rovix Suite team",
     "team at velkor dot org",
     "https://www.velkor.org",
     "Design, development and maintenance of the suite",
     {"all"}},
    {"The Velkor core developers",
     "",
     "https://www.velkor.org",
     "Device-manager client library, compiler messages and shared widgets",
     {"core"}},
    {"The Rovix Pivra developers",
     "",
     "https://www.velkor.org/pivra",
     "The visual programming language and its editor",
     {"pivra"}},
    {"The device-manager developers",
     "",
     "https://www.velkor.org",
     "The device manager and its protocol",
     {"rovix-device-manager", "rovix-suite"}},
    {"The packaging team", "", "", "Builds and installers for each platform", {"packaging"}},
    {"The translation team", "", "", "Translations of the programs and their help", {"translation"}},
};

// The projects whose libraries the suite is built on.
const std::vector<Contributor> thanksList = {
    {"The Qt Project", "", "https://www.qt.io", "Qt, the framework of the suite's windows", {"all"}},
    {"The FlatBuffers project",
     "",
     "https://flatbuffers.dev",
     "FlatBuffers, the encoding of the device-manager protocol",
     {"core", "rovix-device-manager"}},
    {"The Avahi project",
     "",
     "https://avahi.org",
     "Avahi, finding device managers on the local network",
     {"core", "rovix-suite"}},
    {"The Boost community",
     "",
     "https://www.boost.org",
     "Boost, the firmware upgrader's serial and timer I/O",
     {"rovix-suite"}},
    {"The spdlog project",
     "",
     "https://github.com/gabime/spdlog",
     "spdlog, the firmware upgrader's logging",
     {"rovix-suite"}},
    {"The {fmt} project",
     "",
     "https://fmt.dev",
     "{fmt}, text formatting in the firmware upgrader",
     {"rovix-suite"}},
};

// Institutions and grants are shown by every program, with no tags to filter them. An empty grant
// table adds no grant rows.
const std::vector<SupportingInstitution> supportingInstitutions = {
    {"The Debian Project", "https://www.debian.org"},
};

// The suite has received no grant so far.
const std::vector<Grant> grants = {};

} // namespace Velkor
