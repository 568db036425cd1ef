#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string_view>

namespace velmora {

// What the settings operations need of a per-user settings store: one key at a time, opened
// by its path below the current user's root, holding named values. Reads and writes raise
// ERegistryException with the store's messages.
class Registry {
  public:
    virtual ~Registry() = default;

    // Opens the key at `path` (leading backslash optional), making it first when
    // `canCreate` and it is missing. False when the key could not be opened or made; that is
    // not an error.
    virtual bool OpenKey(std::string_view path, bool canCreate) = 0;
    // Whether the open key holds a value of that name, of any type. False when no key is open.
    virtual bool ValueExists(std::string_view name) = 0;
    // A 32-bit integer value. Raises "Invalid data type for '%s'" when the value has another
    // type and its data fit in four bytes, "Failed to get data for '%s'" when the data are
    // longer, the value is missing or no key is open.
    virtual int32_t ReadInteger(std::string_view name) = 0;
    // Stores a 32-bit integer value, replacing any value of that name whatever its type.
    // Raises "Failed to set data for '%s'" when the store refuses the write.
    virtual void WriteInteger(std::string_view name, int32_t value) = 0;
    // Stores the 32-bit integer `next` makes of the one stored now (nothing when the value is
    // missing or no 32-bit integer), with no other writer in between where the store can
    // promise that. Raises as WriteInteger does.
    virtual void UpdateInteger(std::string_view name,
                               const std::function<int32_t(std::optional<int32_t> stored)>& next) {
        std::optional<int32_t> stored;
        if (ValueExists(name)) {
            try {
                stored = ReadInteger(name);
            } catch (const std::exception&) {
                // Another type: the new value replaces it.
            }
        }
        WriteInteger(name, next(stored));
    }
    // Closes the open key, if any. The object may open a key again afterwards.
    virtual void CloseKey() = 0;

    // A Boolean kept as a 32-bit integer: any non-zero value reads as true.
    bool ReadBool(std::string_view name) { return ReadInteger(name) != 0; }
    // Written as 1 or 0.
    void WriteBool(std::string_view name, bool value) { WriteInteger(name, value ? 1 : 0); }
};

}  // namespace velmora
