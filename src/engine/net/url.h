#pragma once

#include <string>
#include <string_view>

namespace engine::net {

/// Makes any text fit to be one element of a path or one value of a query.
std::string EscapeUrl(std::string_view text);

/// Turns every "%XX" into its byte; in a query, "+" is a space too. A malformed escape stays as it is.
std::string UnescapeUrl(std::string_view text, bool isQuery = false);

/// Escapes only what no URL may hold: spaces, control characters and bytes beyond ASCII.
std::string RepairUrl(std::string_view url);

/// The URL of the file at an absolute path.
std::string FileUrl(std::string_view path);
bool IsFileUrl(std::string_view url);

/// The path after "file://". Such URLs are usually made without escaping, so the path is unescaped only when
/// there is no file of that very name.
std::string PathOfFileUrl(std::string_view url);

/// Whether the URL is http or https, as the transfer reads it.
bool IsWebUrl(const std::string& url);

/// Whether the URL's host is this machine: "localhost", 127.x.x.x or ::1.
bool IsLoopbackUrl(const std::string& url);

/// Whether the Host header of a request names the machine by an IP address, or as "localhost", with any
/// port or none. Any other name is one that its owner may point at this machine, and so at its loopback.
bool IsNumericOrLocalHost(std::string_view host);

/// Whether nobody on the way can change what the URL answers: it is HTTPS, or HTTP on loopback.
bool IsTamperProofUrl(const std::string& url);

}  // namespace engine::net
