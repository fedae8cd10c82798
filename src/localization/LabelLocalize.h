#pragma once
// The keyed-label operations game code uses on a text label: they forward to the ExLocalize
// on the label's own node.
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "common/FormatArg.h"

namespace engine {
class UILabel;
}

namespace firelane {

class ExLocalize;

namespace detail {
template <class T>
inline constexpr bool IsParamArray =
    std::is_same_v<T, std::vector<FormatArg>> || std::is_same_v<T, std::optional<std::vector<FormatArg>>> ||
    std::is_same_v<T, std::nullopt_t>;
// Sets all six, filling the missing ones with empty texts.
void SetAllParams(const engine::UILabel& label, std::vector<FormatArg> params);
}  // namespace detail

// The localizer on the label's node; logs an error and returns none when there is none.
ExLocalize* FindLocalizer(const engine::UILabel& label);

// An absent or empty key stores the empty key: nothing new is shown.
void SetKey(const engine::UILabel& label, const std::optional<std::string>& key);

// One to six values fill {0} upward; every call replaces all six, the rest becoming empty.
template <class... Values>
requires(sizeof...(Values) >= 1 && sizeof...(Values) <= 6 &&
         (!detail::IsParamArray<std::remove_cvref_t<Values>> && ...)) void SetParam(const engine::UILabel& label,
                                                                                    const Values&... values) {
  detail::SetAllParams(label, std::vector<FormatArg>{FormatArg(values)...});
}

// An absent array empties all six; 1 to 6 entries fill {0} upward; an empty array or more
// than six entries does nothing at all.
void SetParam(const engine::UILabel& label, const std::optional<std::vector<FormatArg>>& params);

}  // namespace firelane
