#pragma once

#include "QZeroConf.h"
#include "SkipOrFailInCi.h"

#include <gtest/gtest.h>

// For tests that need the loopback DNS-SD responder of scripts/test-services.
// Without a responder the test skips, except in CI, where it must be there.
#define REQUIRE_DNSSD_RESPONDER()                                                                            \
    do {                                                                                                     \
        QZeroConf probe;                                                                                     \
        probe.startBrowser("_tovra._tcp", QAbstractSocket::IPv4Protocol);                                    \
        if (!probe.browserExists())                                                                          \
            ROVIX_GTEST_SKIP_OR_FAIL_IN_CI(                                                                  \
                "no DNS-SD responder (avahi-daemon); run: eval \"$(scripts/test-services start)\"");         \
    } while (false)
