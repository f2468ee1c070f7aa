package playpen;

public final class Messages {
  public static native void send(String object, String method, String argumentOrNull);
}
