/*
 * Runs the checks that the store relies on over one input, in order, and returns the first
 * failure. It first checks the byte-for-byte round trip and a second parse, through the span
 * overload and then the string_view overload. Then it checks two settings through CheckSet and a
 * reset through CheckReset. Every check compares against the one parsed document, and Without
 * matches names through SameValueName, so a name is found however the store's own rule compares
 * it.
 */
#include "fuzz/registry_text_check.h"

#include <span>
#include <string_view>
#include <vector>

#include "app/store/registry_text.h"
#include "app/store/settings_key.h"
#include "app/store/settings_reset.h"

namespace velmora {
namespace {

// Keeps every value whose name does not match, in the original order, so all duplicates of the
// name are dropped together.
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
    // The stored bytes are little-endian: 0x8000002A is expected as {0x2A, 0x00, 0x00, 0x80}.
    const std::vector<uint8_t> expected = {
        static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
        static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    if (found == nullptr || found->type != RegType::Dword || found->data != expected) {
        return "setting '" + std::string(name) + "' is not read back";
    }
    // The set name is removed on both sides, so replacing it or appending it is not counted as a
    // change to any other value.
    if (Without(reread.Values(), name) != Without(original.Values(), name)) {
        return "setting '" + std::string(name) + "' changed other values";
    }
    // The edited document and its serialised-then-reparsed copy must hold equal lists, so
    // Serialize keeps everything SetDword changed.
    if (reread.Values() != changed.Values()) {
        return "setting '" + std::string(name) + "' reads back differently than it was held";
    }
    return {};
}

// A reset: none of the game's values is read afterwards, every other value still is (in
// order), and a text without them comes back untouched.
std::string CheckReset(std::string_view input, const RegistryText& original) {
    int removed = 0;
    const std::string after = WithoutValues(input, SettingsKey, GameSettingsValues(), removed);
    // When no value matched, WithoutValues must return the input exactly.
    if (removed == 0 && after != input) return "a reset that removed nothing changed the text";
    const RegistryText reread = RegistryText::Parse(after, SettingsKey);
    for (std::string_view name : GameSettingsValues()) {
        if (reread.Find(name) != nullptr) return "a reset left '" + std::string(name) + "'";
    }
    std::vector<RegistryValue> kept = original.Values();
    for (std::string_view name : GameSettingsValues())
        kept = Without(kept, name);
    // Subsequence test: each reread value that equals the next kept value advances `at`, and extra
    // reread values are passed over. For kept {A, B} and reread {A, X, B}, `at` reaches 2.
    size_t at = 0;
    for (const RegistryValue& v : reread.Values()) {
        if (at < kept.size() && v == kept[at]) ++at;
    }
    if (at != kept.size()) return "a reset lost or changed another value";
    return {};
}

}  // namespace

std::string CheckRegistryText(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const RegistryText doc = RegistryText::Parse(std::span<const uint8_t>(data, size), SettingsKey);
    if (doc.Serialize() != input) return "the text does not come back byte for byte";
    if (RegistryText::Parse(input, SettingsKey).Values() != doc.Values()) {
        return "a second reading finds other values";
    }
    // A value with the top bit set, under the game's high-score name, which the input may or may
    // not already hold.
    if (std::string problem = CheckSet(doc, HiScoreValue, 0x8000002Au); !problem.empty()) {
        return problem;
    }
    // A name that is new to the text, so SetDword has to add it.
    if (std::string problem = CheckSet(doc, "Velmora-check-new-value", 7); !problem.empty()) {
        return problem;
    }
    return CheckReset(input, doc);
}

}  // namespace velmora
