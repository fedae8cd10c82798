/*
 * Registers named options, each with a store callback bound to the caller's variable, then walks
 * the arguments once and fills those variables. Registration hands back the option so that checks
 * can be chained onto it, and it has to come before Parse, which looks names up in the same list.
 * For each option the checks run first and the store last, so a refused value leaves its own
 * target as it was, while targets of earlier arguments keep what they were given.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <sys/stat.h>

namespace firelane {

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text has to be consumed: "12x" stops at the x and is refused, as is a number too big
  // for T. A leading plus or space is refused too. On failure out is left untouched.
  if (ec != std::errc() || ptr != end || text.empty()) return false;
  out = value;
  return true;
}

template <class T>
std::function<bool(const std::string&)> NumberStore(T& target) {
  // Holds a reference, not a copy, so the target must outlive parsing.
  return [&target](const std::string& text) { return ParseNumber(text, target); };
}

}  // namespace

CommandLine::Option* CommandLine::Add(const std::string& name, const std::string& help, bool flag,
                                      std::function<bool(const std::string&)> store) {
  auto option = std::make_unique<Option>();
  option->m_name = name;
  option->m_help = help;
  option->m_flag = flag;
  option->m_store = std::move(store);
  m_options.push_back(std::move(option));
  // Each option has its own heap allocation, so this pointer stays good when later additions make
  // the vector reallocate.
  return m_options.back().get();
}

CommandLine::Option* CommandLine::AddFlag(const std::string& name, bool& target, const std::string& help) {
  return Add(name, help, true, [&target](const std::string&) {
    target = true;
    return true;
  });
}

CommandLine::Option* CommandLine::AddOption(const std::string& name, std::string& target, const std::string& help) {
  return Add(name, help, false, [&target](const std::string& text) {
    target = text;
    return true;
  });
}

CommandLine::Option* CommandLine::AddOption(const std::string& name, int& target, const std::string& help) {
  return Add(name, help, false, NumberStore(target));
}

CommandLine::Option* CommandLine::AddOption(const std::string& name, int64_t& target, const std::string& help) {
  return Add(name, help, false, NumberStore(target));
}

CommandLine::Option* CommandLine::AddOption(const std::string& name, uint32_t& target, const std::string& help) {
  return Add(name, help, false, NumberStore(target));
}

CommandLine::Option* CommandLine::Find(const std::string& name) {
  for (auto& o : m_options)
    if (o->m_name == name) return o.get();
  return nullptr;
}

int CommandLine::Count(const std::string& name) const {
  for (const auto& o : m_options)
    if (o->m_name == name) return o->m_count;
  return 0;
}

std::string CommandLine::Help() const {
  std::string text = m_description + "\n\nOptions:\n  --help  Show this and exit\n";
  for (const auto& o : m_options) text += "  " + o->m_name + (o->m_flag ? "" : " VALUE") + "  " + o->m_help + "\n";
  return text;
}

std::optional<int> CommandLine::Parse(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
  auto refuse = [err](const std::string& why) {
    std::fprintf(err, "%s\nRun with --help for the options.\n", why.c_str());
    return std::optional<int>(2);
  };
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(Help().c_str(), out);
      return 0;
    }
    std::optional<std::string> value;
    // Splits at the first '=', so the value may hold more of them: "--code=a=b" gives "--code" and
    // "a=b". "--code=" gives an empty value, which does not count as a missing one.
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
    }
    Option* o = Find(arg);
    if (!o) return refuse("Not an option: " + std::string(argv[i]));
    if (o->m_count > 0) return refuse(arg + " is given more than once");
    if (o->m_flag) {
      if (value) return refuse(arg + " takes no value");
    } else if (!value) {
      // A value may start with a dash (a negative number), never with two.
      if (i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0) return refuse(arg + " wants a value");
      // Advancing i here keeps the loop from reading the value as the next option.
      value = argv[++i];
    }
    const std::string text = value.value_or("");
    for (const Check& check : o->m_checks)
      if (std::string why = check(text); !why.empty()) return refuse(arg + ": " + why);
    // The store can still refuse what the checks passed: 5000000000 is fine for Positive, which
    // works in long long, but does not fit an int target.
    if (!o->m_store(text)) return refuse(arg + ": not a whole number of its size: " + text);
    ++o->m_count;
  }
  return std::nullopt;
}

CommandLine::Check CommandLine::Range(long long low, long long high) {
  return [low, high](const std::string& text) {
    long long v = 0;
    if (!ParseNumber(text, v) || v < low || v > high)
      return "a whole number from " + std::to_string(low) + " to " + std::to_string(high) + ", not " + text;
    return std::string();
  };
}

CommandLine::Check CommandLine::NonNegative() { return Range(0, INT64_MAX); }

CommandLine::Check CommandLine::Positive() { return Range(1, INT64_MAX); }

CommandLine::Check CommandLine::OneOf(std::vector<std::string> values) {
  return [values = std::move(values)](const std::string& text) {
    std::string list;
    for (const auto& v : values) {
      if (v == text) return std::string();
      // An empty allowed value is listed as '' so that it shows in the message.
      list += (list.empty() ? "" : ", ") + (v.empty() ? std::string("''") : v);
    }
    return "one of " + list + ", not " + text;
  };
}

CommandLine::Check CommandLine::ExistingFile() {
  return [](const std::string& text) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file passes, while a directory is
    // refused below.
    if (stat(text.c_str(), &st) != 0) return "no such file: " + text;
    if (!S_ISREG(st.st_mode)) return "not a regular file: " + text;
    return std::string();
  };
}

}  // namespace firelane
