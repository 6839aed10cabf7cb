import getsize.GetSize;
import java.nio.file.InvalidPathException;

/** The host table through the jar: java PackageHost PATH... */
public class PackageHost {
  public static void main(String[] args) {
    for (String path : args) {
      long size;
      try {
        size = GetSize.getSize(path);
      } catch (InvalidPathException e) {
        System.out.println(path + ": not in the ANSI code page");
        continue;
      }
      if (size == -1)
        System.out.println(path + ": not found (error " + GetSize.lastError() + ")");
      else if (size == GetSize.AT_LEAST_4_GIB_LESS_2)
        System.out.println(path + ": 4 GiB - 2 bytes or more");
      else
        System.out.println(path + ": " + size + " bytes");
    }
  }
}
