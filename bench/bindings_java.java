// The jar against the same call by hand (JNA, as examples/JnaHost.java
// makes it, and by JNA's direct mapping) and Java's own ways, in turns.
//   java BindingsJava LIBRARY FILE PATTERN
import com.sun.jna.Library;
import com.sun.jna.Native;
import com.sun.jna.NativeLibrary;
import getsize.GetSize;
import java.io.File;
import java.io.IOException;
import java.io.UncheckedIOException;
import java.nio.ByteBuffer;
import java.nio.CharBuffer;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.Charset;
import java.nio.charset.CodingErrorAction;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.function.ToLongFunction;

class BindingsJava {
  interface Interface extends Library {
    int GetSize(byte[] path);
  }

  static final class Direct { static native int GetSize(byte[] path); }

  static final Charset NAMES = Charset.forName(System.getProperty("sun.jnu.encoding"));

  // As JnaHost's platformBytes: strict, NUL-terminated.
  static byte[] platformBytes(String path) {
    try {
      ByteBuffer encoded = NAMES.newEncoder()
                               .onMalformedInput(CodingErrorAction.REPORT)
                               .onUnmappableCharacter(CodingErrorAction.REPORT)
                               .encode(CharBuffer.wrap(path));
      byte[] bytes = new byte[encoded.remaining() + 1];
      encoded.get(bytes, 0, encoded.remaining());
      return bytes;
    } catch (CharacterCodingException e) {
      throw new IllegalArgumentException(e);
    }
  }

  static long unsigned(int size) {
    return size >= -2 ? size : Integer.toUnsignedLong(size);
  }

  static long sizeOf(Path path) {
    try {
      return Files.size(path);
    } catch (IOException e) {
      throw new UncheckedIOException(e);
    }
  }

  static long ownGlob(String pattern) {
    Path path = Paths.get(pattern);
    try (DirectoryStream<Path> matches =
             Files.newDirectoryStream(path.getParent(), path.getFileName().toString())) {
      for (Path match : matches) return Files.size(match);
      return -1;
    } catch (IOException e) {
      throw new UncheckedIOException(e);
    }
  }

  static double median(List<Double> xs) {
    double[] sorted = xs.stream().mapToDouble(Double::doubleValue).sorted().toArray();
    return sorted[sorted.length / 2];
  }

  static long sink;

  // The package and each other way, n calls each in every turn, 30 turns:
  // a row per other way, its median and the median of the per-turn ratios.
  static <T> void run(
      String name, int n, T path, ToLongFunction<T> pkg, Map<String, ToLongFunction<T>> others) {
    Map<String, ToLongFunction<T>> ways = new LinkedHashMap<>();
    ways.put("package", pkg);
    ways.putAll(others);
    Map<String, List<Double>> runs = new LinkedHashMap<>();
    for (Map.Entry<String, ToLongFunction<T>> way : ways.entrySet()) {
      if (way.getValue().applyAsLong(path) != pkg.applyAsLong(path))
        throw new IllegalStateException(name + ": " + way.getKey() + " differs");
      runs.put(way.getKey(), new ArrayList<>());
    }
    for (int turn = 0; turn < 40; ++turn) {
      for (Map.Entry<String, ToLongFunction<T>> way : ways.entrySet()) {
        ToLongFunction<T> call = way.getValue();
        long start = System.nanoTime();
        long sum = 0;
        for (int i = 0; i < n; ++i) sum += call.applyAsLong(path);
        // The first turns warm the JIT up, and count for nothing.
        if (turn >= 10)
          runs.get(way.getKey()).add((System.nanoTime() - start) / (double) n);
        sink += sum;
      }
    }
    double mine = median(runs.get("package"));
    for (String other : others.keySet()) {
      List<Double> ratios = new ArrayList<>();
      for (int i = 0; i < runs.get(other).size(); ++i)
        ratios.add(runs.get("package").get(i) / runs.get(other).get(i));
      System.out.printf("java\t%s\t%s\t%.0f\t%.0f\t%.3f%n", name, other, mine,
          median(runs.get(other)), median(ratios));
    }
  }

  public static void main(String[] args) {
    Interface byInterface = Native.load(args[0], Interface.class);
    Native.register(Direct.class, NativeLibrary.getInstance(args[0]));
    String file = args[1], pattern = args[2];

    Map<String, ToLongFunction<String>> plain = new LinkedHashMap<>();
    plain.put("by hand (JNA interface, JnaHost's bytes)",
        p -> unsigned(byInterface.GetSize(platformBytes(p))));
    plain.put(
        "by hand (JNA direct, JnaHost's bytes)", p -> unsigned(Direct.GetSize(platformBytes(p))));
    plain.put("Files.size(Paths.get(p))", p -> sizeOf(Paths.get(p)));
    plain.put("new File(p).length()", p -> new File(p).length());
    run("plain", 2000, file, GetSize::getSize, plain);

    Map<String, ToLongFunction<Path>> paths = new LinkedHashMap<>();
    paths.put("Files.size(path)", BindingsJava::sizeOf);
    paths.put("path.toFile().length()", p -> p.toFile().length());
    run("plain Path", 2000, Paths.get(file), GetSize::getSize, paths);

    Map<String, ToLongFunction<String>> patterns = new LinkedHashMap<>();
    patterns.put(
        "by hand (JNA direct, JnaHost's bytes)", p -> unsigned(Direct.GetSize(platformBytes(p))));
    patterns.put("Files.newDirectoryStream(dir, glob), Files.size", BindingsJava::ownGlob);
    run("pattern", 20, pattern, GetSize::getSize, patterns);
  }
}
