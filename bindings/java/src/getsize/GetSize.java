package getsize;

import com.sun.jna.Native;
import com.sun.jna.NativeLibrary;
import com.sun.jna.Pointer;
import java.io.File;
import java.io.IOException;
import java.net.URI;
import java.nio.ByteBuffer;
import java.nio.CharBuffer;
import java.nio.charset.Charset;
import java.nio.charset.CharsetEncoder;
import java.nio.charset.CoderResult;
import java.nio.charset.CodingErrorAction;
import java.nio.file.FileSystems;
import java.nio.file.InvalidPathException;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.ProviderMismatchException;
import java.util.Arrays;

/**
 * A file's size through the platform's directory search, by the library
 * this jar holds for the running platform (JNA's resource folders).
 */
public final class GetSize {
  /** The result for an entry of 4 GiB - 2 bytes or more. */
  public static final long AT_LEAST_4_GIB_LESS_2 = -2;

  // JNA's direct mapping: a JNI call with no proxy, argument array or
  // boxing between. The path goes as a pointer to a direct buffer of the
  // thread's own, which JNA passes as it is (a ByteBuffer it would look
  // up again each call; a long would be the wrong size on 32-bit x86).
  private static final class Raw {
    static {
      // Always the jar's own copy, never a libgetsize.so the system has.
      try {
        File file = Native.extractFromResourcePath("getsize", GetSize.class.getClassLoader());
        Native.register(Raw.class, NativeLibrary.getInstance(file.getAbsolutePath()));
      } catch (IOException e) {
        throw new UnsatisfiedLinkError("getsize: " + e.getMessage());
      }
    }

    static native int GetSize(Pointer path);
  }

  // The encoding Java itself names files in: the locale's on Linux, the
  // ANSI code page on Windows.
  private static final Charset CHARSET = Charset.forName(System.getProperty("sun.jnu.encoding"));
  private static final boolean UTF8 = CHARSET.name().equals("UTF-8");

  // Each thread's buffer and encoder, reused: a call makes no object for
  // an ASCII path or for bytes.
  private static final class Scratch {
    ByteBuffer buffer;
    Pointer address;
    CharsetEncoder encoder;

    Scratch() {
      grow(256);
    }

    ByteBuffer room(int bytes) {
      if (buffer.capacity() < bytes)
        grow(Math.max(bytes, 2 * buffer.capacity()));
      return buffer;
    }

    private void grow(int bytes) {
      buffer = ByteBuffer.allocateDirect(bytes);
      address = Native.getDirectBufferPointer(buffer);
    }
  }

  private static final ThreadLocal<Scratch> SCRATCH = new ThreadLocal<Scratch>() {
    @Override
    protected Scratch initialValue() {
      return new Scratch();
    }
  };

  private GetSize() {}

  private static NullPointerException nullPath() {
    return new NullPointerException("path must not be null");
  }

  private static IllegalArgumentException nulInside() {
    return new IllegalArgumentException("path holds a NUL");
  }

  /**
   * The size of the first entry that path names: -1 when there is none
   * (see {@link #lastError}), -2 for 4 GiB - 2 bytes or more. The path goes
   * in the platform's file name encoding (the ANSI code page on Windows),
   * strictly: a name it cannot spell throws {@link InvalidPathException},
   * as {@code Path.of} does, rather than turn into '?', a wildcard. A NUL
   * inside throws {@link IllegalArgumentException}, and null
   * {@link NullPointerException}.
   */
  public static long getSize(String path) {
    if (path == null)
      throw nullPath();
    Scratch scratch = SCRATCH.get();
    return ascii(scratch, path) ? call(scratch) : encoded(scratch, path);
  }

  // Puts an ASCII path in the buffer as it is, since every file name
  // encoding (UTF-8, the ISO and Windows code pages, EUC, Shift_JIS,
  // GB18030) spells ASCII so: false for any other, which the encoder
  // takes.
  private static boolean ascii(Scratch scratch, String path) {
    int length = path.length();
    ByteBuffer buffer = scratch.room(length + 1);
    for (int i = 0; i < length; ++i) {
      char c = path.charAt(i);
      if (c >= 0x80)
        return false;
      if (c == 0)
        throw nulInside();
      buffer.put(i, (byte) c);
    }
    buffer.put(length, (byte) 0);
    return true;
  }

  private static long encoded(Scratch scratch, String path) {
    if (scratch.encoder == null)
      scratch.encoder = CHARSET.newEncoder()
                            .onMalformedInput(CodingErrorAction.REPORT)
                            .onUnmappableCharacter(CodingErrorAction.REPORT);
    CharsetEncoder encoder = scratch.encoder.reset();
    ByteBuffer buffer =
        scratch.room((int) Math.ceil(path.length() * (double) encoder.maxBytesPerChar()) + 1);
    buffer.clear();
    CoderResult result = encoder.encode(CharBuffer.wrap(path), buffer, true);
    if (!result.isError())
      result = encoder.flush(buffer);
    if (result.isError())
      throw new InvalidPathException(path, "not in the file name encoding " + CHARSET);
    int end = buffer.position();
    for (int i = 0; i < end; ++i)
      if (buffer.get(i) == 0)
        throw nulInside();
    buffer.put(end, (byte) 0);
    return call(scratch);
  }

  /**
   * As {@link #getSize(String)}, for the name the path holds: on Linux
   * the bytes the file system gave, also where they are not in the file
   * name encoding and the path's string would name another file. A path
   * of another file system than the default one (a zip file's, say)
   * throws {@link ProviderMismatchException}.
   */
  public static long getSize(Path path) {
    if (path == null)
      throw nullPath();
    if (path.getFileSystem() != FileSystems.getDefault())
      throw new ProviderMismatchException("getsize asks the platform's own file system");
    String string = path.toString();
    Scratch scratch = SCRATCH.get();
    if (ascii(scratch, string))
      return call(scratch);
    return lossy(path, string) ? getSize(bytesOf(path, string)) : encoded(scratch, string);
  }

  // A name whose bytes the encoding cannot read turns into U+FFFD in the
  // string; elsewhere than UTF-8, decoding and encoding again need not give
  // back the same bytes either. Only those strings are parsed again.
  private static boolean lossy(Path path, String string) {
    for (int i = 0; i < string.length(); ++i) {
      char c = string.charAt(i);
      if (c == '\uFFFD' || (c >= 0x80 && !UTF8))
        return !path.equals(path.getFileSystem().getPath(string));
    }
    return false;
  }

  // The path's own bytes as its file URI spells them (absolute, as the
  // path resolves), or a refusal where that URI does not give the path
  // back or spells more than bytes.
  private static byte[] bytesOf(Path path, String string) {
    URI uri = path.toUri();
    String raw = uri.getRawPath();
    if (!Paths.get(uri).equals(path.toAbsolutePath()))
      throw new InvalidPathException(string, "its own bytes cannot be had");
    // The URI ends in '/' for a folder, which the path itself does not.
    int end = raw.length() > 1 && raw.endsWith("/") ? raw.length() - 1 : raw.length();
    byte[] bytes = new byte[end];
    int n = 0;
    for (int i = 0; i < end; ++i) {
      char c = raw.charAt(i);
      if (c == '%' && i + 2 < end) {
        c = (char) Integer.parseInt(raw.substring(i + 1, i + 3), 16);
        i += 2;
      } else if (c >= 0x80) {
        throw new InvalidPathException(string, "its own bytes cannot be had");
      }
      bytes[n++] = (byte) c;
    }
    return Arrays.copyOf(bytes, n);
  }

  /** As {@link #getSize(String)}, for the path's bytes as they are. */
  public static long getSize(byte[] path) {
    if (path == null)
      throw nullPath();
    Scratch scratch = SCRATCH.get();
    ByteBuffer buffer = scratch.room(path.length + 1);
    for (int i = 0; i < path.length; ++i) {
      if (path[i] == 0)
        throw nulInside();
      buffer.put(i, path[i]);
    }
    buffer.put(path.length, (byte) 0);
    return call(scratch);
  }

  // The path is in the scratch buffer, its NUL last.
  private static long call(Scratch scratch) {
    int size = Raw.GetSize(scratch.address);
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
