// The NuGet package's assembly against the same call by hand (P/Invoke,
// as examples/dotnet_host.cs makes it) and .NET's own ways, in turns.
//   mono bindings_dotnet.exe FILE PATTERN   (libgetsize.so.1 where the loader looks)
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Linq;
using System.Runtime.InteropServices;
using System.Text;

static class BindingsDotnet {
  [DllImport("libgetsize.so.1", EntryPoint = "GetSize", CallingConvention = CallingConvention.Cdecl,
             SetLastError = true)]
  static extern int Raw(byte[] path);

  static long ByHand(string path) {
    int size = Raw(new UTF8Encoding(false, true).GetBytes(path + "\0"));
    return size >= -2 ? size : (long)(uint)size;
  }

  static long OwnGlob(string pattern) {
    var match = new DirectoryInfo(Path.GetDirectoryName(pattern))
                    .EnumerateFiles(Path.GetFileName(pattern))
                    .FirstOrDefault();
    return match == null ? -1 : match.Length;
  }

  static double Median(IEnumerable<double> xs) {
    var sorted = xs.OrderBy(x => x).ToArray();
    return sorted[sorted.Length / 2];
  }

  static long sink;

  // The package and each other way, n calls each in every turn, 30 turns
  // after 10 of warming up: a row per other way, its median and the median
  // of the per-turn ratios.
  static void Run(string name, int n, string path, Func<string, long> package,
                  params KeyValuePair<string, Func<string, long>>[] others) {
    var ways = new[] { new KeyValuePair<string, Func<string, long>>("package", package) }
                   .Concat(others)
                   .ToArray();
    foreach (var way in ways)
      if (way.Value(path) != package(path))
        throw new Exception(name + ": " + way.Key + " differs");
    var runs = ways.ToDictionary(w => w.Key, w => new List<double>());
    for (int turn = 0; turn < 40; ++turn) {
      foreach (var way in ways) {
        var clock = Stopwatch.StartNew();
        long sum = 0;
        for (int i = 0; i < n; ++i) sum += way.Value(path);
        double ns = clock.Elapsed.TotalMilliseconds * 1e6 / n;
        if (turn >= 10)
          runs[way.Key].Add(ns);
        sink += sum;
      }
    }
    double mine = Median(runs["package"]);
    foreach (var other in others) {
      var theirs = runs[other.Key];
      double ratio = Median(runs["package"].Select((p, i) => p / theirs[i]));
      Console.WriteLine("dotnet\t{0}\t{1}\t{2:F0}\t{3:F0}\t{4:F3}", name, other.Key, mine,
                        Median(theirs), ratio);
    }
  }

  static KeyValuePair<string, Func<string, long>> Way(string name, Func<string, long> call) {
    return new KeyValuePair<string, Func<string, long>>(name, call);
  }

  static void Main(string[] args) {
    Func<string, long> package = Getsize.GetSizeLibrary.GetSize;
    Run("plain", 2000, args[0], package, Way("by hand (P/Invoke, byte[])", ByHand),
        Way("new FileInfo(p).Length", p => new FileInfo(p).Length));
    Run("pattern", 20, args[1], package, Way("by hand (P/Invoke, byte[])", ByHand),
        Way("DirectoryInfo.EnumerateFiles(pattern).First().Length", OwnGlob));
  }
}
