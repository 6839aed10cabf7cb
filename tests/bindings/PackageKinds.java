import getsize.GetSize;
import java.io.OutputStream;
import java.net.URI;
import java.nio.charset.Charset;
import java.nio.file.FileSystem;
import java.nio.file.FileSystems;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.ProviderMismatchException;
import java.util.List;
import java.util.concurrent.Callable;
import java.util.stream.Collectors;
import java.util.stream.Stream;
import java.util.zip.ZipEntry;
import java.util.zip.ZipOutputStream;

/**
 * The jar takes a path as String, Path and byte[] alike; a Path as the
 * bytes the file system holds, also where they are not UTF-8 (and its
 * string names another file); refuses a NUL, a lone surrogate, null (with
 * its own message) and a zip file's Path; and leaves no earlier call's
 * error in lastError. java PackageKinds, in the table's folder.
 */
public class PackageKinds {
  static int failures = 0;

  static void fail(String message) {
    System.out.println("FAIL: " + message);
    ++failures;
  }

  static void refused(
      String what, Class<? extends Exception> kind, String message, Callable<Long> call) {
    try {
      fail(what + " was passed: " + call.call());
    } catch (Exception e) {
      if (!kind.isInstance(e))
        fail(what + " threw " + e);
      else if (message != null && !message.equals(e.getMessage()))
        fail(what + " threw " + e + ", not the message \"" + message + "\"");
    }
  }

  // A name of raw bytes, which no String spells: a file URI's escapes.
  static Path raw(Path dir, String escaped) {
    return Paths.get(URI.create(dir.toUri() + escaped));
  }

  public static void main(String[] args) throws Exception {
    Charset names = Charset.forName(System.getProperty("sun.jnu.encoding"));
    // Each kind gives what Files.size gives, also for names longer than
    // a thread's first buffer, in ASCII and not.
    String longer = new String(new char[200]).replace("\0", "./");
    for (String name : new String[] {"plain.txt", "café.txt", "日本語.txt", "two_gib",
             "no-such-file", longer + "plain.txt", longer + "日本語.txt"}) {
      long want = Files.exists(Paths.get(name)) ? Files.size(Paths.get(name)) : -1;
      long[] answers = {GetSize.getSize(name), GetSize.getSize(Paths.get(name)),
          GetSize.getSize(name.getBytes(names))};
      for (long answer : answers) {
        if (answer != want)
          fail(name.replace(longer, "(./ 200 times)") + ": String, Path and byte[] give "
              + java.util.Arrays.toString(answers) + ", not " + want);
      }
    }

    String nul = "path must not be null";
    refused("a null String", NullPointerException.class, nul, () -> GetSize.getSize((String) null));
    refused("a null Path", NullPointerException.class, nul, () -> GetSize.getSize((Path) null));
    refused("a null byte[]", NullPointerException.class, nul, () -> GetSize.getSize((byte[]) null));
    refused("a NUL in a String", IllegalArgumentException.class, null,
        () -> GetSize.getSize("plain.txt\0.txt"));
    refused("a NUL in a String of more than ASCII", IllegalArgumentException.class, null,
        () -> GetSize.getSize("café.txt\0.txt"));
    refused("a NUL in bytes", IllegalArgumentException.class, null,
        () -> GetSize.getSize("plain.txt\0".getBytes(names)));
    refused("a lone surrogate", InvalidPathException.class, null,
        () -> GetSize.getSize("plain\ud800.txt"));

    // Latin-1's é, 3 bytes, beside the name its string turns into: U+FFFD,
    // 12 bytes. Each Path the folder lists, absolute and relative, and
    // patterns of it, answer as Files.size does.
    Path dir = Files.createTempDirectory("kinds");
    Path latin1 = raw(dir, "lat%E9.bin");
    Path replaced = dir.resolve("lat\uFFFD.bin");
    Files.write(latin1, new byte[3]);
    Files.write(replaced, new byte[12]);
    Path here = Paths.get("").toAbsolutePath();
    for (boolean both : new boolean[] {true, false}) {
      List<Path> listed;
      try (Stream<Path> entries = Files.list(dir)) {
        listed = entries.collect(Collectors.toList());
      }
      for (Path path : listed) {
        long size = Files.size(path);
        for (Path asked : new Path[] {path, here.relativize(path)}) {
          if (GetSize.getSize(asked) != size)
            fail(asked.toUri() + ": " + GetSize.getSize(asked) + ", not " + size);
        }
      }
      for (String pattern : new String[] {"lat%E9*", "lat%E9.b%3Fn"}) {
        if (GetSize.getSize(raw(dir, pattern)) != 3)
          fail(pattern + " in " + listed.size() + " files: " + GetSize.getSize(raw(dir, pattern)));
      }
      Files.deleteIfExists(replaced);
    }
    Files.delete(latin1);
    Files.delete(dir);

    // A zip file's Path names no file of the platform's.
    Path zip = Files.createTempFile("kinds", ".zip");
    try (OutputStream out = Files.newOutputStream(zip);
         ZipOutputStream entries = new ZipOutputStream(out)) {
      entries.putNextEntry(new ZipEntry("plain.txt"));
    }
    try (FileSystem inside = FileSystems.newFileSystem(zip, (ClassLoader) null)) {
      refused("a zip file's Path", ProviderMismatchException.class, null,
          () -> GetSize.getSize(inside.getPath("plain.txt")));
    }
    Files.delete(zip);

    GetSize.getSize("plain.txt/x");
    GetSize.getSize("no-match-*.none");
    if (GetSize.lastError() != 2) // ENOTDIR, left over
      fail("lastError() is " + GetSize.lastError() + " after no match");
    System.out.println("path kinds: " + failures + " failed");
  }
}
