/*
 * Builds a Markdown reference of the classes that scripts can name from their registered
 * descriptions, and fails when the document on disk differs from it. The text grows from the
 * inside out: type names go into signatures, signatures into table rows, rows into one section for
 * each class, and the sections follow a common heading. The comparison is of the whole text, so a
 * change of wording, spacing or order here also needs the document written again.
 */
#include <fmt/core.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <cstdlib>

#include "app/classes.h"
#include "engine/core/class.h"
#include "engine/core/member.h"
#include "engine/core/type.h"
#include "engine/io/files.h"
#include "support/folders.h"

namespace playpen {
namespace {

using engine::Class;
using engine::Member;

constexpr char kReference[] = "docs/reference.md";
/// Set, the test writes the reference instead of comparing it.
constexpr char kRewrite[] = "PLAYPEN_WRITE_REFERENCE";

// A null type reads `nothing`, so a signature without a result type is still complete: `() →
// nothing`.
std::string TypeName(const engine::Type* type) {
  return type ? type->Name() : "nothing";
}

std::string SignatureOf(const engine::Callable& callable) {
  std::vector<std::string> parameters;
  for (const engine::Parameter& parameter : callable.signature->parameters) {
    parameters.push_back((parameter.byReference ? "ref " : "") + TypeName(parameter.type));
  }
  return fmt::format("({}) → {}", fmt::join(parameters, ", "), TypeName(callable.signature->result));
}

// The first check that fits decides. A delegate is an event whether or not it can be written, so
// its row never says read-only. A static member that is neither a method nor a delegate, has no
// `locate` and cannot be written gives "static property, read-only".
std::string KindOf(const Member& member) {
  const std::string scope = member.isStatic ? "static " : "";
  if (member.isMethod()) return scope + "method";
  if (member.type->kind == engine::Kind::Delegate) return scope + "event";
  if (!member.isWritable()) return scope + (member.locate ? "field" : "property") + ", read-only";
  return scope + (member.locate ? "field" : "property");
}

std::string MemberRows(const Class& described) {
  std::string rows;
  for (const Member* member : described.members()) {
    // A member that another class owns is left for that class's own section, and one without the
    // script flag is not listed at all.
    if (member->owner != &described || !(member->use & engine::kScript)) continue;
    if (member->isMethod()) {
      // A method with three overloads takes three rows, alike in name and kind and different in
      // signature.
      for (const engine::Callable& overload : member->overloads) {
        rows += fmt::format("| `{}` | {} | `{}` |\n", member->name, KindOf(*member), SignatureOf(overload));
      }
    } else {
      rows += fmt::format("| `{}` | {} | `{}` |\n", member->name, KindOf(*member), TypeName(member->type));
    }
  }
  return rows;
}

std::string Section(const Class& described) {
  // Indexed by the number of the class's form, so the order must follow that enumeration, and a
  // form added there needs its word here.
  static constexpr const char* kForms[] = {"class", "value", "enumeration", "static members"};
  std::string section =
      fmt::format("## {}\n\n{}", described.name(), kForms[static_cast<int>(described.form())]);
  if (const Class* base = described.base()) section += fmt::format(", from `{}`", base->name());
  section += "\n\n";
  std::vector<std::string> values;
  for (const engine::Enumerator& value : described.enumerators()) {
    values.push_back(fmt::format("`{}` {}", value.name, value.value));
  }
  if (!values.empty()) section += fmt::format("Values: {}.\n\n", fmt::join(values, ", "));
  for (const engine::Callable& constructor : described.constructors()) {
    // A constructor shows its parameters alone: the text is cut at the first arrow, so `() →
    // nothing` becomes `()`.
    section += fmt::format("Constructor: `{}{}`\n\n", described.name(),
                           SignatureOf(constructor).substr(0, SignatureOf(constructor).find(" →")));
  }
  const std::string rows = MemberRows(described);
  if (!rows.empty()) section += "| Member | Kind | Type |\n|---|---|---|\n" + rows + "\n";
  // Notes come in a second pass, since a paragraph between two rows would break the table. The
  // conditions match those of the rows, so no note is without its member.
  for (const Member* member : described.members()) {
    if (member->owner == &described && (member->use & engine::kScript) && member->note) {
      section += fmt::format("`{}`: {}\n\n", member->name, member->note);
    }
  }
  return section;
}

/// Every class that a script can name, and what it can reach of each.
std::string Reference() {
  RegisterAllClasses();
  std::string text = fmt::format(
      "# Script-visible classes\n\n"
      "Each class is a global of a script under its own name (see [scripts](content/scripts.md)); members "
      "marked "
      "static are reached with `.`, the others with `:`. Inherited members are listed under the class that "
      "declares them. This file is written from the class descriptions by\n\n"
      "```\n{}=1 build/release/tests/e2e_tests --gtest_filter='Reference.*'\n```\n\n"
      "and a test fails while it differs from them.\n\n",
      kRewrite);
  for (const Class* described : Class::Registered()) text += Section(*described);
  return text;
}

TEST(Reference, MatchesTheClassDescriptions) {
  const std::string path = test::SourcePath(kReference);
  // After writing, the test still reads the file back and compares it, so a rewriting run builds
  // the text twice.
  if (std::getenv(kRewrite)) engine::io::WriteFile(path, Reference());
  EXPECT_TRUE(engine::io::TryReadFile(path) == Reference())
      << kReference << " is out of date: run this test with " << kRewrite << "=1 to write it again.";
}

}  // namespace
}  // namespace playpen
