#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace velmora {

// The one error of the settings store. `what()` is the text shown to the player; `detail()`
// says, when known, what the system refused (file and reason), for a second look.
class ERegistryException : public std::runtime_error {
  public:
    explicit ERegistryException(const std::string& message, std::string detail = {})
        : std::runtime_error(message), detail_(std::move(detail)) {}

    const std::string& detail() const noexcept { return detail_; }

    // The three messages, with the value's name in place.
    static ERegistryException InvalidDataType(std::string_view name) {
        return ERegistryException("Invalid data type for '" + std::string(name) + "'");
    }
    static ERegistryException GetDataFailed(std::string_view name) {
        return ERegistryException("Failed to get data for '" + std::string(name) + "'");
    }
    static ERegistryException SetDataFailed(std::string_view name, std::string detail = {}) {
        return ERegistryException("Failed to set data for '" + std::string(name) + "'",
                                  std::move(detail));
    }

  private:
    std::string detail_;
};

}  // namespace velmora
