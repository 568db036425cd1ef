/*
 * Checks the settings-file reader against itself for any input bytes. The input is parsed,
 * Serialize() must return it unchanged, and a second parse through the string_view overload must
 * find equal values. Then, on copies of the parsed text, HiScore and a fixed new name are each set
 * with SetDword, written out and parsed again. The set value must read back as four little-endian
 * Dword bytes, every other value must be as it was, and the reparsed values must equal those the
 * copy holds. The first failure is returned as a message, and an empty string means every check
 * held.
 */
#include "app/store/registry_text_check.h"

#include <string_view>
#include <vector>

#include "app/store/settings_key.h"

namespace velmora {
namespace {

// Keeps the values whose name differs from `name` regardless of ASCII case, in file order, so two
// value lists can be compared apart from the one that was set.
std::vector<RegistryValue> Without(const std::vector<RegistryValue>& values,
                                   std::string_view name) {
    std::vector<RegistryValue> kept;
    for (const RegistryValue& v : values) {
        if (!SameValueName(v.name, name)) kept.push_back(v);
    }
    return kept;
}

// Sets `name` and reads the result back: that value must be the integer, all others as before.
std::string CheckSet(const RegistryText& original, std::string_view name, uint32_t value) {
    RegistryText changed = original;
    changed.SetDword(name, value);
    const RegistryText reread = RegistryText::Parse(changed.Serialize(), SettingsKey);
    const RegistryValue* found = reread.Find(name);
    // Little-endian, as RegistryValue holds integers: 0x8000002A is expected as the bytes 2A 00 00
    // 80.
    const std::vector<uint8_t> expected = {
        static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
        static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    if (found == nullptr || found->type != RegType::Dword || found->data != expected) {
        return "setting '" + std::string(name) + "' is not read back";
    }
    if (Without(reread.Values(), name) != Without(original.Values(), name)) {
        return "setting '" + std::string(name) + "' changed other values";
    }
    // Compares what the changed copy holds with what its own serialized text parses to, so a
    // written line that reads back as some other value is caught.
    if (reread.Values() != changed.Values()) {
        return "setting '" + std::string(name) + "' reads back differently than it was held";
    }
    return {};
}

}  // namespace

RegistryText ParseRegistryText(const uint8_t* data, size_t size) {
    return RegistryText::Parse(std::span<const uint8_t>(data, size), SettingsKey);
}

std::string CheckRegistryText(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const RegistryText doc = ParseRegistryText(data, size);
    if (doc.Serialize() != input) return "the text does not come back byte for byte";
    // Reading the same bytes through the other Parse overload must give equal values.
    if (RegistryText::Parse(input, SettingsKey).Values() != doc.Values()) {
        return "a second reading finds other values";
    }
    if (std::string problem = CheckSet(doc, HiScoreValue, 0x8000002Au); !problem.empty()) {
        return problem;
    }
    return CheckSet(doc, "Velmora-check-new-value", 7);
}

}  // namespace velmora
