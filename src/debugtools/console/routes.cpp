#include "debugtools/console/routes.h"

#include <algorithm>
#include <filesystem>

#include "debugtools/console/console_server.h"
#include "debugtools/console/main_thread_queue.h"
#include "debugtools/console/multipart.h"
#include "debugtools/console/res.h"
#include "debugtools/failure_text.h"
#include "engine/core/text.h"
#include "engine/io/application.h"
#include "engine/io/files.h"
#include "engine/net/url.h"

namespace playpen {
namespace {

namespace io = engine::io;
namespace net = engine::net;
using Reply = ConsoleRoutes::Reply;

constexpr std::string_view kDownloadPrefix = "/download/";
constexpr const char* kBinaryType = "application/octet-stream";

constexpr std::pair<std::string_view, const char*> kFileTypes[] = {{".js", "application/javascript"},
                                                                   {".json", "application/json"},
                                                                   {".meta", "application/json"},
                                                                   {".jpg", "image/jpeg"},
                                                                   {".jpeg", "image/jpeg"},
                                                                   {".gif", "image/gif"},
                                                                   {".png", "image/png"},
                                                                   {".css", "text/css"},
                                                                   {".htm", "text/html"},
                                                                   {".html", "text/html"},
                                                                   {".ico", "image/x-icon"},
                                                                   {".log", "text/html"},
                                                                   {".txt", "text/html"}};

/// Null for a file that is only served as a download.
const char* FindFileType(std::string_view name) {
  const std::string extension = text::ToLower(io::Extension(name));
  for (const auto& [known, type] : kFileTypes) {
    if (known == extension) return type;
  }
  return nullptr;
}

/// Where `name` really leads from `root`, through ".." and links; nothing when that is not below `root`.
std::optional<std::string> ResolveBelow(const std::string& root, const std::string& name) {
  if (name.starts_with('/') || name.find('\0') != name.npos) return std::nullopt;
  std::error_code error;
  const std::string folder = std::filesystem::canonical(root, error).string() + "/";
  if (error) return std::nullopt;
  // Normalised first, or "missing/../link" would be cut down to a link that is never looked at.
  const auto normal = std::filesystem::path(folder + name).lexically_normal();
  const std::string path = std::filesystem::weakly_canonical(normal, error);
  return !error && path.starts_with(folder) && path != folder ? std::optional(path) : std::nullopt;
}

std::string AttachmentHeader(const std::string& fileName) {
  const std::string escaped = net::EscapeUrl(fileName);
  const std::string header = fmt::format("attachment; filename={0}", escaped);
  return escaped == fileName ? header : header + "; filename*=UTF-8''" + escaped;
}

Reply PlainText(std::string body, int status = net::kOk) {
  Reply reply = Reply::Text(std::move(body), "text/plain", status);
  reply.headers.Set("X-Content-Type-Options", "nosniff");
  return reply;
}

Reply FileReply(const std::string& path, const std::string& name, bool download) {
  Reply reply = Reply::File(path, download ? kBinaryType : FindFileType(name));
  if (download) reply.headers.Set("Content-disposition", AttachmentHeader(io::FileName(name)));
  // These are typed as pages but hold whatever was logged or fetched, which must not get to run commands.
  const std::string extension = text::ToLower(io::Extension(name));
  if (extension == ".log" || extension == ".txt")
    reply.headers.Set("Content-Security-Policy", "sandbox; default-src 'none'");
  return reply;
}

Reply FatalError(const std::exception& error) {
  return PlainText(fmt::format("Fatal error:\n{0}", error.what()), net::kInternalServerError);
}

int ParseIndex(const std::string& index) {
  const auto number = text::ParseInt(index);
  if (!number) throw engine::Error("The history index is no number: " + index);
  return *number;
}

}  // namespace

ConsoleRoutes::ConsoleRoutes()
    : m_console(Console::Instance()),
      fileRoot(engine::Application::persistentDataPath()),
      cacheRoot(engine::Application::temporaryCachePath()) {}

std::optional<Reply> ConsoleRoutes::RefuseForeign(const Request& request) {
  // The listener has refused a request that names no one host. Whoever owns a name can point it at the
  // device, and the browser then takes the device for that site.
  if (!net::IsNumericOrLocalHost(request.headers["Host"])) return Reply{.status = net::kMisdirectedRequest};

  // Browsers send the first of these only to loopback and HTTPS addresses.
  const std::string site = request.headers["Sec-Fetch-Site"];
  const auto namesAnother = [&](const char* header) {
    const auto url = request.headers.Find(header);
    return url &&
           !text::ToLower(*url + "/").starts_with(text::ToLower("http://" + request.headers["Host"] + "/"));
  };
  if (site != "cross-site" && site != "same-site" && !namesAnother("Origin") && !namesAnother("Referer"))
    return std::nullopt;
  return PlainText("The console takes no requests from other sites.", net::kForbidden);
}

Reply ConsoleRoutes::HandleRequest(Request request) const {
  try {
    return Route(request).value_or(Reply{.status = net::kNotFound});
  } catch (const MainThreadQueue::NotDone& error) {
    return FatalError(error);
  } catch (const std::exception& error) {
    Log::Exception(error, "the console's server");
    return FatalError(error);
  }
}

std::optional<Reply> ConsoleRoutes::Route(Request& request) const {
  const std::string path = request.path == "/" ? "/index.html" : request.path;
  const std::string lowerPath = text::ToLower(path);
  if (request.method == "POST" && lowerPath == "/upload") return UploadOnMainThread(std::move(request));
  if ((request.method != "GET" && request.method != "HEAD") || !path.starts_with('/')) return std::nullopt;

  auto reply = ConsoleRoute(lowerPath, request.query);
  if (!reply && lowerPath.starts_with(kDownloadPrefix))
    reply = FileHandler(path.substr(kDownloadPrefix.size()), true);
  if (!reply && FindFileType(path)) reply = FileHandler(path.substr(1), false);
  return reply;
}

std::optional<Reply> ConsoleRoutes::ConsoleRoute(const std::string& path,
                                                 const net::HttpFields& query) const {
  if (path == "/console/out") return PlainText(m_console.Output());
  if (path == "/console/run") {
    m_console.Run(net::UnescapeUrl(query["command"]));  // The page escapes it twice.
    return Reply();
  }
  if (path == "/console/commandhistory") {
    const auto index = query.Find("index");
    return PlainText(index ? m_console.PreviousCommand(ParseIndex(*index)).value_or("") : "");
  }
  if (path == "/console/complete") {
    const auto command = query.Find("command");
    return PlainText(command ? m_console.Complete(*command) : "");
  }
  return std::nullopt;
}

std::optional<Reply> ConsoleRoutes::FileHandler(const std::string& name, bool download) const {
  for (const std::string& root : {fileRoot, cacheRoot}) {
    const auto path = ResolveBelow(root, name);
    if (path && io::FileExists(*path)) return FileReply(*path, name, download);
  }
  const auto builtIn = Res::Find(io::FileName(name));
  if (!builtIn) return std::nullopt;
  return Reply::Text(std::string(*builtIn), download ? kBinaryType : FindFileType(name));
}

Reply ConsoleRoutes::UploadOnMainThread(Request request) const {
  // Shared rather than borrowed, since a stopping server stops waiting for the action.
  const auto upload = std::make_shared<const Request>(std::move(request));
  const auto reply = std::make_shared<Reply>();
  ConsoleServer::Invoke([routes = *this, upload, reply] {
    try {
      *reply = routes.Upload(*upload);
    } catch (const std::exception& error) {
      *reply = PlainText(FailureText(error), net::kBadRequest);
    }
  });
  return *reply;
}

Reply ConsoleRoutes::Upload(const Request& request) const {
  const auto parts = PostParaHelper::GetPostValues(request.headers["Content-Type"], request.body);
  if (!parts) throw engine::Error("The body is not multipart form data");

  std::string fileName;
  const PostValue* file = nullptr;
  for (const PostValue& part : *parts) {
    if (part.name == "filename") fileName = text::Replace(part.datas, "\r\n", "");
    if (part.name == "file" && part.type == PostValue::kFile) file = &part;
  }
  if (!file || fileName.empty()) throw engine::Error("The form needs a \"file\" and a \"filename\"");
  const auto target = ResolveBelow(fileRoot, fileName);
  if (!target) throw engine::Error("The file name leads outside the data folder: " + fileName);

  io::WriteFile(*target, file->datas);
  const Reply success = PlainText("Received successfully: " + fileName);
  return text::ToLower(fileName).ends_with(".zip") ? Unzip(*target, success) : success;
}

Reply ConsoleRoutes::Unzip(const std::string& archive, Reply success) const {
  const Console::CustomAction unzip = m_console.customActions[Res::UNZIP_KEY];
  if (!unzip) return PlainText("unzip callback not registered");
  const std::string answer = unzip(archive + "," + fileRoot);
  Log::Error("--->" + answer);
  return text::EqualsIgnoringCase(answer, "false") ? PlainText("unzip failed", net::kBadRequest) : success;
}

}  // namespace playpen
