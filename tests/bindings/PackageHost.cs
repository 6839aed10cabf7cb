// The host table through the NuGet package's assembly: PackageHost.exe PATH...
using System;
using Getsize;

static class PackageHost {
  static void Main(string[] args) {
    foreach (string path in args) {
      long size;
      try {
        size = GetSizeLibrary.GetSize(path);
      } catch (ArgumentException) {
        Console.WriteLine("{0}: not in the ANSI code page", path);
        continue;
      }
      if (size == -1)
        Console.WriteLine("{0}: not found (error {1})", path, GetSizeLibrary.LastError);
      else if (size == GetSizeLibrary.AtLeast4GiBLess2)
        Console.WriteLine("{0}: 4 GiB - 2 bytes or more", path);
      else
        Console.WriteLine("{0}: {1} bytes", path, size);
    }
  }
}
