// What the command-line tools share: option values read with clear messages, and the one way a tool's
// main reports a wrong call (exit 2 with the usage), a failure (exit 1) or --help (exit 0).
#pragma once

#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::Tools {

struct UsageError {
    std::string message;
};

template <NamedEnum E>
E ParseEnum(std::string_view option, std::string_view text) {
    if (const auto value = EnumFromName<E>(text)) return *value;
    throw UsageError{std::string(option) + ": unknown value \"" + std::string(text) + "\""};
}

inline int ParseInt(std::string_view option, std::string_view text, long long lowest, long long highest) {
    try {
        std::size_t used = 0;
        const long long value = std::stoll(std::string(text), &used);
        if (used == text.size() && value >= lowest && value <= highest) return static_cast<int>(value);
    } catch (const std::exception&) {
    }
    throw UsageError{std::string(option) + ": expected a whole number from " + std::to_string(lowest) +
                     " to " + std::to_string(highest) + ", got \"" + std::string(text) + "\""};
}

// Walks a tool's arguments in order; an option's value is the argument after it.
class OptionReader {
public:
    explicit OptionReader(const std::vector<std::string_view>& args) : args_(args) {}

    // Moves to the next option; false once every argument is read.
    bool Next() {
        if (next_ >= args_.size()) return false;
        name_ = args_[next_++];
        return true;
    }
    std::string_view Name() const { return name_; }
    bool IsHelp() const { return name_ == "--help" || name_ == "-h"; }
    std::string_view Value() {
        if (next_ >= args_.size()) throw UsageError{std::string(name_) + ": missing value"};
        return args_[next_++];
    }
    [[noreturn]] void Unknown() const { throw UsageError{"unknown option \"" + std::string(name_) + "\""}; }

private:
    const std::vector<std::string_view>& args_;
    std::size_t next_ = 0;
    std::string_view name_;
};

// `parse` gives the options, or none for --help; `run` gives the exit code.
template <class Parse, class Run>
int RunCommandLine(std::string_view name, std::string_view usage, int argc, char** argv, Parse parse,
                   Run run) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    try {
        const auto options = parse(args);
        if (!options) {
            std::cout << usage;
            return 0;
        }
        return run(*options);
    } catch (const UsageError& error) {
        std::cerr << name << ": " << error.message << "\n\n" << usage;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << name << ": " << error.what() << "\n";
        return 1;
    }
}

}  // namespace Tremvoll::Kestrune::Tools
