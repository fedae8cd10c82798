#pragma once
// The game's command line (the page passes its address's ?arg= values the same way): long
// flags and options, `--name value` or `--name=value`, each value converted and checked when
// it is read. Our own, not a general library's, as the page downloads every byte of it.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace firelane {

class CommandLine {
 public:
  // What is wrong with a value ("" when it is good).
  using Check = std::function<std::string(const std::string&)>;

  class Option {
   public:
    Option* Checked(Check check) {
      m_checks.push_back(std::move(check));
      return this;
    }

   private:
    friend class CommandLine;
    std::string m_name, m_help;
    bool m_flag = false;
    int m_count = 0;
    // Converts and stores the text; false when it is not of the option's type.
    std::function<bool(const std::string&)> m_store;
    std::vector<Check> m_checks;
  };

  explicit CommandLine(std::string description) : m_description(std::move(description)) {}

  Option* AddFlag(const std::string& name, bool& target, const std::string& help);
  Option* AddOption(const std::string& name, std::string& target, const std::string& help);
  Option* AddOption(const std::string& name, int& target, const std::string& help);
  Option* AddOption(const std::string& name, int64_t& target, const std::string& help);
  Option* AddOption(const std::string& name, uint32_t& target, const std::string& help);

  // How many times the option was given (0 or 1: a second time is refused).
  int Count(const std::string& name) const;
  // Reads the arguments after the program's name. Empty to go on; else the exit code (0 after
  // --help, 2 for a refused command line), the help or the reason written to out or err.
  std::optional<int> Parse(int argc, const char* const* argv, std::FILE* out = stdout, std::FILE* err = stderr);

  // Checks for Checked().
  static Check Range(long long low, long long high);
  static Check NonNegative();
  static Check Positive();
  static Check OneOf(std::vector<std::string> values);
  static Check ExistingFile();

 private:
  Option* Add(const std::string& name, const std::string& help, bool flag, std::function<bool(const std::string&)> store);
  Option* Find(const std::string& name);
  std::string Help() const;

  std::string m_description;
  std::vector<std::unique_ptr<Option>> m_options;
};

}  // namespace firelane
