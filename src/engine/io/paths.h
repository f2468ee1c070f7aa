#pragma once

#include <string>
#include <string_view>

/// Arithmetic on paths, which are separated by "/". Nothing here touches the disk.
namespace engine::io {

/// `folder` and `name` with one "/" between them. For a name that comes from outside, use ConfinedPath.
std::string JoinPath(std::string_view folder, std::string_view name);

/// Whether a relative name stays inside whatever folder it is joined to: it is not empty or absolute and has
/// no ".." element. A backslash counts as a separator too, since other systems wrote some of our names.
bool IsConfined(std::string_view name);

/// JoinPath for a name from a server, an archive or a script. Throws std::invalid_argument unless IsConfined.
std::string ConfinedPath(std::string_view folder, std::string_view name);

/// "a/b/c.png" gives "c.png".
std::string FileName(std::string_view path);

/// "a/b/c.png" gives "a/b", "/a" gives "/", and "a" gives "".
std::string ParentFolder(std::string_view path);

/// "a/b.lua.txt" gives ".txt"; empty when the last element has no dot.
std::string Extension(std::string_view path);

/// "a/b.lua.txt" gives "a/b.lua".
std::string WithoutExtension(std::string_view path);

/// The path from the root, without "." and ".." elements or a final "/".
std::string AbsolutePath(std::string_view path);

}  // namespace engine::io
