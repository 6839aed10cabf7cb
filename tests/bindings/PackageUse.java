/** The hosts page's use of the jar, as printed there: java PackageUse */
public class PackageUse {
  public static void main(String[] args) {
    long size = getsize.GetSize.getSize("data.bin"); // String, Path or byte[]
    if (size == -1)
      System.out.println("not found, error " + getsize.GetSize.lastError());
  }
}
