// The hosts page's use of the NuGet package, as printed there: PackageUse.exe
using System;

static class PackageUse {
  static void Main() {
    long size = Getsize.GetSizeLibrary.GetSize("data.bin");  // string or byte[]
    if (size == -1)
      Console.WriteLine("not found, error {0}", Getsize.GetSizeLibrary.LastError);
  }
}
