// The token codes the shared scanner rules return in this group.
#pragma once

#include "gram_c.hpp"
