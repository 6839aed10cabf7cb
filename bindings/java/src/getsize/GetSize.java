package getsize;

import com.sun.jna.Library;
import com.sun.jna.Native;
import java.io.File;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.CharBuffer;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.Charset;
import java.nio.charset.CodingErrorAction;
import java.nio.file.InvalidPathException;
import java.nio.file.Path;

/**
 * A file's size through the platform's directory search, by the library
 * this jar holds for the running platform (JNA's resource folders).
 */
public final class GetSize {
  /** The result for an entry of 4 GiB - 2 bytes or more. */
  public static final long AT_LEAST_4_GIB_LESS_2 = -2;

  private interface Raw extends Library {
    int GetSize(byte[] path);
  }

  private static final Raw RAW = load();

  private GetSize() {}

  // Always the jar's own copy, never a libgetsize.so the system has.
  private static Raw load() {
    try {
      File file = Native.extractFromResourcePath("getsize", GetSize.class.getClassLoader());
      return Native.load(file.getAbsolutePath(), Raw.class);
    } catch (IOException e) {
      throw new UnsatisfiedLinkError("getsize: " + e.getMessage());
    }
  }

  /**
   * The size of the first entry that path names: -1 when there is none
   * (see {@link #lastError}), -2 for 4 GiB - 2 bytes or more. The path goes
   * in the platform's file name encoding (the ANSI code page on Windows),
   * strictly: a name it cannot spell throws {@link InvalidPathException},
   * as {@code Path.of} does, rather than turn into '?', a wildcard.
   */
  public static long getSize(String path) {
    Charset charset = Charset.forName(System.getProperty("sun.jnu.encoding"));
    ByteBuffer encoded;
    try {
      encoded = charset.newEncoder()
                    .onMalformedInput(CodingErrorAction.REPORT)
                    .onUnmappableCharacter(CodingErrorAction.REPORT)
                    .encode(CharBuffer.wrap(path));
    } catch (CharacterCodingException e) {
      throw new InvalidPathException(path, "not in the file name encoding " + charset);
    }
    byte[] bytes = new byte[encoded.remaining()];
    encoded.get(bytes);
    return getSize(bytes);
  }

  /** As {@link #getSize(String)}, for a path's own string. */
  public static long getSize(Path path) {
    return getSize(path.toString());
  }

  /** As {@link #getSize(String)}, for the path's bytes as they are. */
  public static long getSize(byte[] path) {
    byte[] terminated = new byte[path.length + 1];
    for (int i = 0; i < path.length; ++i) {
      if (path[i] == 0)
        throw new IllegalArgumentException("path holds a NUL");
      terminated[i] = path[i];
    }
    int size = RAW.GetSize(terminated);
    return size >= -2 ? size : Integer.toUnsignedLong(size);
  }

  /**
   * errno (GetLastError() on Windows) as this thread's last getSize left
   * it: why, after -1 only (the library sets it with every -1).
   */
  public static int lastError() {
    return Native.getLastError();
  }
}
