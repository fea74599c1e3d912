#pragma once
// The per-user store, the registry's place: named keys below the current
// user, each holding typed values (see user_store_file.h for the file).
//
// The file is "$XDG_CONFIG_HOME/<folder>/<name>.reg" (without an absolute
// XDG_CONFIG_HOME, "~/.config/..."), with the folder and name the program
// gives (SetUserStoreName), looked up again at every call, so tests point it
// elsewhere through the environment.
//
// The file is parsed once per state: reads of every key come from that one
// parse while the file stays as it was (a write of ours leaves its result).
//
// Reads take no lock: a write replaces the file by renaming a complete new
// one over it, so a reader always sees an old or a new file whole. Each
// write holds an exclusive lock (flock on "<file>.lock") around reading,
// changing and replacing the file, writes the new text to "<file>.new",
// flushes it to the disk and renames it over the file. A failure anywhere
// (read-only folder, full disk, a file there that cannot be read) leaves the
// old file as it was and the write answers false. A file that is damaged is
// read for what can be read and never rewritten by reading.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/user_store_file.h"

namespace platform {

// Names the store's file: the program passes its maker and its product once,
// before the first use, as strings that last the whole run. Until then the
// store has no file, as for a user without a configuration folder.
void SetUserStoreName(std::string_view folder, std::string_view name);

// The store's file; empty when the user has no configuration folder or the
// store has no name.
std::string UserStorePath();

// True when the key, or a key below it, holds anything.
bool UserStoreKeyExists(std::string_view key);

// The value's type and bytes, exactly as written; none when the key or the
// value is missing or the file cannot be read.
std::optional<StoreValue> ReadUserStoreValue(std::string_view key, std::string_view name);

// Sets a value, creating the key (and the folders) when missing. False when
// nothing could be written; the old file then stands.
bool WriteUserStoreValue(std::string_view key, std::string_view name, std::uint32_t type,
                         const void* data, std::size_t size);

// Groups writes into one replacement of the file: between the outermost
// Begin and its End the lock is held, reads and writes use the copy in
// memory, and End writes the copy once when anything changed (answering
// whether that worked). Batches nest; only the outermost one writes. A batch
// that could not read the file makes its writes answer false.
void BeginUserStoreBatch();
bool EndUserStoreBatch();

// Why the last write (or outermost batch) failed, as an errno value (ENOSPC
// for a full disk, ...); 0 when it worked.
int UserStoreWriteError();

// Test seam: while set, the hook is asked once the new file is written and
// flushed, before it replaces the old one; a non-zero answer makes the write
// fail with that errno value (the new file is removed, the old one stands).
// Returns the previous hook.
using StoreWriteFaultHook = std::function<int()>;
StoreWriteFaultHook SetStoreWriteFaultHook(StoreWriteFaultHook hook);

}  // namespace platform
