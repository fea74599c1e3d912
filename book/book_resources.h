#pragma once
// The book's content blobs, compiled from book/*.txt at build time. The
// reader installs them with platform::SetResourceTable(BookResources()).
#include <cstdint>
#include <span>

#include "platform/base/resource_table.h"

// The lessons and the table of contents, each under ContentResourceId of
// its content number (resources/resource_ids.h); lives for the whole run.
std::span<const platform::ResourceBlock> BookResources();
