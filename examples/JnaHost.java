// JnaHost: GetSize from Java through JNA.
//
//   java -cp jna.jar:. JnaHost LIBRARY PATH...
import com.sun.jna.Library;
import com.sun.jna.Native;
import java.nio.ByteBuffer;
import java.nio.CharBuffer;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.Charset;
import java.nio.charset.CharsetEncoder;
import java.nio.charset.CodingErrorAction;

public final class JnaHost {
  // Bytes, not String: JNA would encode a String in its own default
  // charset, turning what that cannot spell into '?', a wildcard.
  public interface GetSizeLibrary extends Library {
    int GetSize(byte[] path);
  }

  // The charset Java itself names files in: UTF-8 in a UTF-8 locale on
  // Linux, the ANSI code page on Windows.
  static byte[] platformBytes(String path) throws CharacterCodingException {
    Charset charset = Charset.forName(System.getProperty("sun.jnu.encoding"));
    CharsetEncoder encoder = charset.newEncoder()
        .onMalformedInput(CodingErrorAction.REPORT)
        .onUnmappableCharacter(CodingErrorAction.REPORT);
    ByteBuffer encoded = encoder.encode(CharBuffer.wrap(path));
    byte[] bytes = new byte[encoded.remaining() + 1]; // and the NUL
    encoded.get(bytes, 0, encoded.remaining());
    return bytes;
  }

  public static void main(String[] args) {
    // "libgetsize.so.1" or "getsize" (getsize.dll) by name, or a full path.
    GetSizeLibrary lib = Native.load(args[0], GetSizeLibrary.class);
    for (int i = 1; i < args.length; ++i) {
      String path = args[i];
      byte[] bytes;
      try {
        bytes = platformBytes(path);
      } catch (CharacterCodingException e) {
        System.out.println(path + ": not in the platform's encoding");
        continue;
      }
      int size = lib.GetSize(bytes);
      if (size == -1) { // errno (GetLastError) means something after -1 only
        int error = Native.getLastError();
        System.out.println(path + ": not found (error " + error + ")");
      } else if (size == -2) { // 4 GiB - 2 exactly, or larger
        System.out.println(path + ": 4 GiB - 2 bytes or more");
      } else {
        long unsigned = Integer.toUnsignedLong(size);
        System.out.println(path + ": " + unsigned + " bytes");
      }
    }
  }
}
