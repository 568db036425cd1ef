#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace velmora {

// `format` with its "%s" replaced, in order, by `args`; "%1$s", "%2$s"... name an argument
// by its place, so that a translation can put the parts where its grammar wants them, and
// "%%" is a percent sign. A format takes its texts from a catalogue, so a missing argument
// is left empty rather than trusted.
inline std::string FormatText(std::string_view format,
                              std::initializer_list<std::string_view> args) {
    std::string text;
    text.reserve(format.size());
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            text.push_back(format[i]);
            continue;
        }
        size_t at = i + 1;
        size_t index = next;
        if (format[at] >= '1' && format[at] <= '9' && at + 2 < format.size() &&
            format[at + 1] == '$' && format[at + 2] == 's') {
            index = static_cast<size_t>(format[at] - '1');
            at += 2;
        } else if (format[at] == 's') {
            ++next;
        } else if (format[at] == '%') {
            text.push_back('%');
            i = at;
            continue;
        } else {
            text.push_back(format[i]);
            continue;
        }
        if (index < args.size()) text += *(args.begin() + index);
        i = at;
    }
    return text;
}

// `format` with its one "%s" replaced by `name`.
inline std::string FormatWithName(std::string_view format, std::string_view name) {
    return FormatText(format, {name});
}

}  // namespace velmora
