#include "debugtools/console/command_tree.h"

#include "engine/core/text.h"

namespace playpen {

namespace text = engine::text;

void CommandTree::Add(CommandAttribute command) {
  CommandTree* node = this;
  for (const std::string& word : text::Split(text::ToLower(command.m_command), " "))
    node = &node->m_subcommands[word];
  node->m_command = std::move(command);
}

CommandTree::Match CommandTree::Find(const Words& words) const {
  const CommandTree* node = this;
  auto word = words.begin();
  for (; word != words.end(); ++word) {
    const auto child = node->m_subcommands.find(text::ToLower(*word));
    if (child == node->m_subcommands.end()) break;
    node = &child->second;
  }
  return {node->m_command, {word, words.end()}};
}

CommandTree::Completion CommandTree::Complete(const std::string& partialCommand) const {
  const Words words = text::Split(partialCommand, " ");
  const CommandTree* node = this;
  std::string typed;
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    const auto child = node->m_subcommands.find(words[i]);
    if (child == node->m_subcommands.end()) return {typed};
    node = &child->second;
    typed += words[i] + " ";
  }
  return node->CompleteWord(typed, words.back());
}

CommandTree::Completion CommandTree::CompleteWord(const std::string& before, const std::string& word) const {
  if (const auto exact = m_subcommands.find(word); exact != m_subcommands.end()) {
    return exact->second.CompleteAfter(before + word);
  }
  std::vector<std::string> choices;
  for (const auto& [name, child] : m_subcommands) {
    if (name.starts_with(word)) choices.push_back(before + name);
  }
  if (choices.size() == 1) return {choices.front() + " "};
  return {before + word, before + word, choices};
}

CommandTree::Completion CommandTree::CompleteAfter(const std::string& typed) const {
  if (m_command) return {typed};
  Completion completion{typed + " ", typed};
  for (const auto& [name, child] : m_subcommands) completion.choices.push_back(typed + " " + name);
  return completion;
}

std::vector<CommandAttribute> CommandTree::Commands() const {
  std::vector<CommandAttribute> commands;
  if (m_command) commands.push_back(*m_command);
  for (const auto& [name, child] : m_subcommands) {
    for (CommandAttribute& command : child.Commands()) commands.push_back(std::move(command));
  }
  return commands;
}

CommandTree::Words SplitCommandLine(std::string_view line) {
  CommandTree::Words words;
  for (std::size_t start; (start = line.find_first_not_of(text::kWhiteSpace)) != line.npos;) {
    line.remove_prefix(start);
    const std::size_t closing = line.starts_with('"') ? line.find('"', 1) : line.npos;
    const std::string_view word =
        line.substr(0, closing != line.npos ? closing + 1 : line.find_first_of(text::kWhiteSpace));
    words.push_back(text::Replace(word, "\"", ""));
    line.remove_prefix(word.size());
  }
  return words;
}

}  // namespace playpen
