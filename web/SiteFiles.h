#pragma once

#include <cstdint>
#include <vector>

// A file of the site the page came from, fetched by its name while the
// browser runs on; empty when it can't be had.
std::vector<std::uint8_t> fetchSiteFile(const char* name);
