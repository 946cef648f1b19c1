#pragma once
// Formatting with a text from the text database or a mod folder as the format: the text's
// placeholders are checked against the arguments before any of them is read, so a text with a
// placeholder too many, a wrong kind or a "%n" never reads or writes what the caller did not give.
#include <cstddef>
#include <type_traits>

namespace TextFormatDetail {
// 'd' an integer (or a character), 'f' a floating-point number, 's' a text.
template <class T>
constexpr char KindOf() {
  using U = std::decay_t<T>;
  if constexpr (std::is_floating_point_v<U>)
    return 'f';
  else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>)
    return 'd';
  else {
    static_assert(std::is_same_v<U, const char*> || std::is_same_v<U, char*>,
                  "a checked format takes numbers and texts alone");
    return 's';
  }
}
// Every argument travels at one width per kind: long long, double or a text.
template <class T>
auto Widen(T value) {
  if constexpr (KindOf<T>() == 'f')
    return static_cast<double>(value);
  else if constexpr (KindOf<T>() == 'd')
    return static_cast<long long>(value);
  else
    return static_cast<const char*>(value);
}
bool FormatChecked(char* buffer, size_t size, const char* format, const char* kinds, ...);
}  // namespace TextFormatDetail

// Whether the format's placeholders, in order, take exactly the kinds given ('d', 'f', 's'):
// flags, a width and a precision written as digits are allowed; "%%" is a percent sign; "*", "%n",
// positional arguments and length modifiers that change the size read ("l" on floats, "L", "j",
// "z", "t", "q") are refused.
bool FormatMatches(const char* format, const char* kinds);

// Formats the text with the arguments when its placeholders fit them; otherwise the buffer holds
// the text itself, unformatted, and the result is false. The buffer is always terminated.
template <class... Args>
bool FormatText(char* buffer, size_t size, const char* format, Args... args) {
  static constexpr char kinds[] = {TextFormatDetail::KindOf<Args>()..., 0};
  return TextFormatDetail::FormatChecked(buffer, size, format, kinds,
                                         TextFormatDetail::Widen(args)...);
}
