#pragma once
// The book's content blobs, compiled from book/*.txt at build time. The
// reader installs them with platform::SetResourceTable(BookResources()).
#include <cstdint>
#include <span>

#include "platform/resource_table.h"

// Lessons 1001..1005 and the table of contents 32767; lives for the whole run.
std::span<const platform::ResourceBlock> BookResources();
