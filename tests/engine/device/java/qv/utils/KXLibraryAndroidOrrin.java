package qv.utils;

import playpen.Messages;

/** A Java side that shows what it was given. */
public final class KXLibraryAndroidOrrin {
  private static String remembered;

  public static void android_callaction_void(int action, String text) {
    if (action < 0) throw new IllegalStateException(text);
    remembered = action + ":" + text + ":" + text.codePointCount(0, text.length());
  }

  public static String android_callaction_retstring(int action, String text) {
    return remembered;
  }

  public static void android_callaction_void_callback(int action, int tag, String text) {
    String reply = tag + "#$#" + text + "#$#" + action;
    new Thread(() -> Messages.send("_KXLibraryOrrin_", "Native_Callback", reply)).start();
  }
}
