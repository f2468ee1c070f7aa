#pragma once

namespace engine {

/// Whether the character takes room but leaves no mark, and so may hang over the end of a line.
bool IsBlank(char32_t character);

/// Whether a line may end between two neighbouring characters: after blanks and hyphens, and around Chinese
/// characters unless that would part a punctuation mark from what it belongs to.
bool CanBreakBetween(char32_t before, char32_t after);

}  // namespace engine
