#include "browser.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/real_time.h"

namespace test {
namespace {

using engine::Json;

/// Its argument is a folder to keep everything in. The browser talks on descriptors 3 and 4.
constexpr const char* kLaunch = R"(HOME="$0" TMPDIR="$0" exec chromium --headless --no-sandbox --disable-gpu \
  --disable-dev-shm-usage --no-first-run --no-proxy-server --disable-background-networking --disable-component-update \
  --host-resolver-rules="MAP * ~NOTFOUND, EXCLUDE 127.0.0.1" --user-data-dir="$0/profile" \
  --remote-debugging-pipe about:blank 3<"$0/commands" 4>"$0/answers" 2>/dev/null)";

int OpenNewPipe(const std::string& path, int flags) {
  mkfifo(path.c_str(), S_IRUSR | S_IWUSR);
  return open(path.c_str(), O_RDWR | O_CLOEXEC | flags);
}

}  // namespace

Browser::Browser()
    : m_commands(OpenNewPipe(m_folder / "commands", 0)),
      m_answers(OpenNewPipe(m_folder / "answers", O_NONBLOCK)),
      m_program({"sh", "-c", kLaunch, m_folder.path()}) {
  const Json target = Call("Target.createTarget", Json::Object().Set("url", "about:blank"))["targetId"];
  m_tab =
      Call("Target.attachToTarget", Json::Object().Set("targetId", target).Set("flatten", true))["sessionId"]
          .AsString();
}

Browser::~Browser() {
  close(m_commands);  // Which ends the browser.
  m_program.Wait();
  close(m_answers);
}

Json Browser::NextMessage() {
  StepUntilReal([this] {
    char block[4096];
    for (ssize_t count; (count = read(m_answers, block, sizeof block)) > 0;) m_received.append(block, count);
    return m_received.find('\0') != m_received.npos;
  });
  const std::size_t end = m_received.find('\0');
  const Json message = Json::Parse(m_received.substr(0, end));
  m_received.erase(0, end + 1);
  return message;
}

Json Browser::Call(const std::string& method, Json parameters) {
  Json command = Json::Object().Set("id", ++m_lastId).Set("method", method).Set("params", parameters);
  if (!m_tab.empty()) command.Set("sessionId", m_tab);
  const std::string bytes = command.Dump() + '\0';
  if (write(m_commands, bytes.data(), bytes.size()) < 0) throw std::runtime_error("The browser is gone");

  Json answer;
  while (answer["id"] != Json(m_lastId)) answer = NextMessage();
  return answer["result"];  // Null after an error, such as that the page is still on its way.
}

void Browser::Open(const std::string& url) {
  Call("Page.navigate", Json::Object().Set("url", url));
  Await("location.href === " + Json(url).Dump() + " && document.readyState === 'complete'");
}

std::string Browser::Evaluate(const std::string& expression) {
  const Json value = Call("Runtime.evaluate", Json::Object()
                                                  .Set("expression", expression)
                                                  .Set("returnByValue", true)
                                                  .Set("awaitPromise", true))["result"]["value"];
  return value.StringOr(value.Dump());
}

void Browser::Await(const std::string& condition) {
  SCOPED_TRACE(condition);
  BlockUntil([&] { return Evaluate(condition) == "true"; });
}

void Browser::Type(const std::string& text) {
  Call("Input.insertText", Json::Object().Set("text", text));
}

void Browser::Press(const std::string& key) {
  for (const char* type : {"keyDown", "keyUp"}) {
    Call("Input.dispatchKeyEvent",
         Json::Object().Set("type", type).Set("key", key).Set("text", key == "Enter" ? "\r" : ""));
  }
}

void Browser::ChooseFile(const std::string& inputId, const std::string& path) {
  const Json input = Call("Runtime.evaluate",
                          Json::Object().Set("expression", "document.getElementById('" + inputId + "')"));
  Call("DOM.setFileInputFiles",
       Json::Object().Set("objectId", input["result"]["objectId"]).Set("files", Json::Array().Add(path)));
}

}  // namespace test
