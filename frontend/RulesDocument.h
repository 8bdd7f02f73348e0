#pragma once

#include <string>

// What Help > Internet help opens: the address set at build time, or else
// the rules PDF shipped beside the running executable.
std::string rulesDocumentLocation();
