// The Go module against the same call by hand (cgo, as
// examples/go_cgo_host.go makes it) and Go's own ways, in turns.
//
//	bindings_go FILE PATTERN
package main

/*
#include <stdint.h>
#include <stdlib.h>
int32_t GetSize(const char *path);
*/
import "C"

import (
	"fmt"
	"os"
	"path/filepath"
	"sort"
	"time"
	"unsafe"

	"getsize"
)

type way struct {
	name string
	call func(string) int64
}

func median(xs []float64) float64 {
	s := append([]float64(nil), xs...)
	sort.Float64s(s)
	return s[len(s)/2]
}

var sink int64

// run times the package and each other way, n calls each in every turn, 30
// turns after 10 of warming up: a row per other way, its median and the
// median of the per-turn ratios.
func run(name string, n int, path string, others ...way) {
	ways := append([]way{{"package", pkg}}, others...)
	for _, w := range ways {
		if w.call(path) != pkg(path) {
			panic(name + ": " + w.name + " differs")
		}
	}
	runs := make([][]float64, len(ways))
	for turn := 0; turn < 40; turn++ {
		for i, w := range ways {
			start := time.Now()
			var sum int64
			for j := 0; j < n; j++ {
				sum += w.call(path)
			}
			if turn >= 10 {
				runs[i] = append(runs[i], float64(time.Since(start).Nanoseconds())/float64(n))
			}
			sink += sum
		}
	}
	mine := median(runs[0])
	for i := 1; i < len(ways); i++ {
		ratios := make([]float64, len(runs[i]))
		for j := range ratios {
			ratios[j] = runs[0][j] / runs[i][j]
		}
		fmt.Printf("go\t%s\t%s\t%.0f\t%.0f\t%.3f\n", name, ways[i].name, mine,
			median(runs[i]), median(ratios))
	}
}

func pkg(path string) int64 {
	size, err := getsize.Size(path)
	if err != nil {
		return -1
	}
	return int64(size)
}

func byHand(path string) int64 {
	p := C.CString(path)
	defer C.free(unsafe.Pointer(p))
	size := C.GetSize(p)
	if size == -1 {
		return -1
	}
	return int64(uint32(size))
}

func stat(path string) int64 {
	info, err := os.Stat(path)
	if err != nil {
		return -1
	}
	return info.Size()
}

func glob(pattern string) int64 {
	matches, err := filepath.Glob(pattern)
	if err != nil || len(matches) == 0 {
		return -1
	}
	return stat(matches[0])
}

func main() {
	run("plain", 2000, os.Args[1], way{"by hand (cgo)", byHand},
		way{"os.Stat(p).Size()", stat})
	run("pattern", 20, os.Args[2], way{"by hand (cgo)", byHand},
		way{"filepath.Glob, os.Stat", glob})
}
