#include "engine/device/jni_side.h"

#include <dlfcn.h>
#include <jni.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

constexpr const char* kDefaultJavaHome = "/usr/lib/jvm/default-java";
constexpr const char* kMessagesClass = "playpen/Messages";
constexpr const char* kSendSignature = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kStringSignature = "Ljava/lang/String;";

/// Frees the local references made during its life; nothing else would, as this thread never returns to Java.
class LocalFrame {
 public:
  explicit LocalFrame(JNIEnv* env) : m_env(env) { env->PushLocalFrame(kCapacity); }
  ~LocalFrame() { m_env->PopLocalFrame(nullptr); }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;

 private:
  static constexpr int kCapacity = 32;
  JNIEnv* m_env;
};

// Texts cross as byte arrays, because JNI's own "UTF" is not UTF-8 for characters beyond 16 bits.

jobject ToJava(JNIEnv* env, const std::string& text) {
  const auto size = static_cast<jsize>(text.size());
  jbyteArray bytes = env->NewByteArray(size);
  env->SetByteArrayRegion(bytes, 0, size, reinterpret_cast<const jbyte*>(text.data()));
  jclass type = env->FindClass("java/lang/String");
  jmethodID constructor = env->GetMethodID(type, "<init>", "([BLjava/lang/String;)V");
  return env->NewObject(type, constructor, bytes, env->NewStringUTF("UTF-8"));
}

std::optional<std::string> FromJava(JNIEnv* env, jobject string) {
  if (!string) return std::nullopt;
  jmethodID getBytes = env->GetMethodID(env->GetObjectClass(string), "getBytes", "(Ljava/lang/String;)[B");
  auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(string, getBytes, env->NewStringUTF("UTF-8")));
  if (!bytes) return std::nullopt;
  std::string text(env->GetArrayLength(bytes), '\0');
  env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()), reinterpret_cast<jbyte*>(text.data()));
  return text;
}

void RethrowJavaException(JNIEnv* env, const JavaCall& call) {
  jthrowable exception = env->ExceptionOccurred();
  if (!exception) return;
  env->ExceptionClear();
  jmethodID toString = env->GetMethodID(env->GetObjectClass(exception), "toString", "()Ljava/lang/String;");
  jobject description = env->CallObjectMethod(exception, toString);
  env->ExceptionClear();
  throw std::runtime_error(call.className + "." + call.method + ": " +
                           FromJava(env, description).value_or(""));
}

std::string SignatureOf(const JavaCall& call) {
  std::string signature = "(";
  for (const auto& argument : call.arguments) {
    signature += std::holds_alternative<int>(argument) ? "I" : kStringSignature;
  }
  return signature + ")" + (call.result == JavaCall::Result::Text ? kStringSignature : "V");
}

std::vector<jvalue> ArgumentsOf(JNIEnv* env, const JavaCall& call) {
  std::vector<jvalue> values;
  for (const auto& argument : call.arguments) {
    const int* number = std::get_if<int>(&argument);
    values.push_back(number ? jvalue{.i = *number}
                            : jvalue{.l = ToJava(env, std::get<std::string>(argument))});
  }
  return values;
}

struct Inbox {
  std::mutex lock;
  std::vector<MessageEvent> messages;
};

/// Never destroyed: Java's threads go on sending until the process is gone.
Inbox& TheInbox() {
  static Inbox* inbox = new Inbox;
  return *inbox;
}

void JNICALL Send(JNIEnv* env, jclass, jstring object, jstring method, jstring argument) {
  MessageEvent message{FromJava(env, object).value_or(""), FromJava(env, method).value_or(""),
                       FromJava(env, argument)};
  const std::lock_guard guard(TheInbox().lock);
  TheInbox().messages.push_back(std::move(message));
}

/// A Java side that never sends anything need not have the class.
void BindMessagesClass(JNIEnv* env) {
  const LocalFrame frame(env);
  const JNINativeMethod send = {const_cast<char*>("send"), const_cast<char*>(kSendSignature),
                                reinterpret_cast<void*>(&Send)};
  jclass type = env->FindClass(kMessagesClass);
  const bool failed = type && env->RegisterNatives(type, &send, 1) != JNI_OK;
  env->ExceptionClear();
  if (failed) throw std::runtime_error("playpen.Messages has no static native send(String, String, String)");
}

/// The runtime is loaded here, not linked, so that a run without Java neither needs it nor waits for it.
JNIEnv* StartMachine(const std::string& classPath) {
  const char* home = std::getenv("JAVA_HOME");
  const std::string path = std::string(home && *home ? home : kDefaultJavaHome) + "/lib/server/libjvm.so";
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
  void* entry = library ? dlsym(library, "JNI_CreateJavaVM") : nullptr;
  if (!entry) throw std::runtime_error(std::string("Cannot load a Java runtime: ") + dlerror());

  std::string classPathOption = "-Djava.class.path=" + classPath;
  std::string leaveSignalsToUs = "-Xrs";
  // No outside tool may attach to an app's runtime; and the thread that would wait for one shares sockets
  // with the runtime's shutdown in a way that ThreadSanitizer cannot follow.
  std::string noAttaching = "-XX:+DisableAttachMechanism";
  JavaVMOption options[] = {{classPathOption.data()}, {leaveSignalsToUs.data()}, {noAttaching.data()}};
  JavaVMInitArgs arguments = {.version = JNI_VERSION_1_8, .nOptions = std::size(options), .options = options};
  JavaVM* machine = nullptr;
  void* env = nullptr;
  if (reinterpret_cast<decltype(&JNI_CreateJavaVM)>(entry)(&machine, &env, &arguments) != JNI_OK) {
    throw std::runtime_error("Cannot start the Java runtime " + path);
  }
  return static_cast<JNIEnv*>(env);
}

class JniSide : public JavaSide {
 public:
  explicit JniSide(const std::string& classPath) : m_env(StartMachine(classPath)) {
    BindMessagesClass(m_env);
  }

  std::optional<std::string> Call(const JavaCall& call) override {
    const LocalFrame frame(m_env);
    std::string classPath = call.className;
    std::replace(classPath.begin(), classPath.end(), '.', '/');
    jclass type = m_env->FindClass(classPath.c_str());
    RethrowJavaException(m_env, call);
    jmethodID method = m_env->GetStaticMethodID(type, call.method.c_str(), SignatureOf(call).c_str());
    RethrowJavaException(m_env, call);

    const std::vector<jvalue> arguments = ArgumentsOf(m_env, call);
    jobject answer = nullptr;
    if (call.result == JavaCall::Result::Text) {
      answer = m_env->CallStaticObjectMethodA(type, method, arguments.data());
    } else {
      m_env->CallStaticVoidMethodA(type, method, arguments.data());
    }
    RethrowJavaException(m_env, call);
    return FromJava(m_env, answer);
  }

  std::vector<MessageEvent> TakeMessages() override {
    const std::lock_guard guard(TheInbox().lock);
    return std::exchange(TheInbox().messages, {});
  }

 private:
  JNIEnv* m_env;
};

}  // namespace

std::shared_ptr<JavaSide> StartJniSide(const std::string& classPath) {
  return std::make_shared<JniSide>(classPath);
}

}  // namespace engine
