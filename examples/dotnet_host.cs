// dotnet_host: GetSize from C# through P/Invoke (Mono or .NET).
//
//   dotnet_host PATH...   (libgetsize.so.1 or getsize.dll where the loader looks)
using System;
using System.Runtime.InteropServices;
using System.Text;

static class DotnetHost {
  // The runtime package's own file name: "getsize" would look for the
  // -dev link libgetsize.so only. Cdecl: on x86 the default is stdcall.
  [DllImport("libgetsize.so.1", EntryPoint = "GetSize",
             CallingConvention = CallingConvention.Cdecl, SetLastError = true)]
  static extern int GetSizeLinux(byte[] path);

  [DllImport("getsize.dll", EntryPoint = "GetSize",
             CallingConvention = CallingConvention.Cdecl, SetLastError = true)]
  static extern int GetSizeWindows(byte[] path);

  [DllImport("kernel32.dll")]
  static extern int GetACP();  // the system's ANSI code page

  static readonly bool OnWindows =
      Environment.OSVersion.Platform == PlatformID.Win32NT;

  // Bytes, NUL-terminated: UTF-8 on Linux, where .NET names files so; the
  // ANSI code page on Windows, with no best fit and no '?' for what it
  // cannot spell (an exception instead).
  static byte[] PlatformBytes(string path) {
    Encoding encoding = OnWindows
        ? Encoding.GetEncoding(GetACP(), EncoderFallback.ExceptionFallback,
                               DecoderFallback.ExceptionFallback)
        : new UTF8Encoding(false, true);
    return encoding.GetBytes(path + "\0");
  }

  static void Main(string[] args) {
    foreach (string path in args) {
      byte[] bytes;
      try {
        bytes = PlatformBytes(path);
      } catch (EncoderFallbackException) {
        Console.WriteLine("{0}: not in the platform's encoding", path);
        continue;
      }
      int size = OnWindows ? GetSizeWindows(bytes) : GetSizeLinux(bytes);
      if (size == -1)  // errno (GetLastError) means something after -1 only
        Console.WriteLine("{0}: not found (error {1})", path,
                          Marshal.GetLastWin32Error());
      else if (size == -2)  // 4 GiB - 2 exactly, or larger
        Console.WriteLine("{0}: 4 GiB - 2 bytes or more", path);
      else
        Console.WriteLine("{0}: {1} bytes", path, (uint)size);
    }
  }
}
