// The Go module's errors as a caller matches them: a NUL refused with
// ErrNUL (and fs.ErrInvalid, as os.Stat has it), whatever comes after it;
// nothing found as fs.ErrNotExist, a pattern that matches nothing too.
// go_kinds, in the table's folder.
package main

import (
	"errors"
	"fmt"
	"io/fs"

	"getsize"
)

func main() {
	failed := 0
	for _, c := range []struct {
		path string
		want []error
	}{
		{"plain.txt\x00", []error{getsize.ErrNUL, fs.ErrInvalid}},
		{"plain.txt\x00.txt", []error{getsize.ErrNUL, fs.ErrInvalid}},
		{"\x00", []error{getsize.ErrNUL}},
		{"no-such-file", []error{fs.ErrNotExist}},
		{"no-match-*.none", []error{fs.ErrNotExist}},
	} {
		_, err := getsize.Size(c.path)
		for _, want := range c.want {
			if !errors.Is(err, want) {
				fmt.Printf("FAIL: %q gives %v, not %v\n", c.path, err, want)
				failed++
			}
		}
	}
	if _, err := getsize.Size("plain.txt"); err != nil {
		fmt.Printf("FAIL: plain.txt gives %v\n", err)
		failed++
	}
	fmt.Printf("path kinds: %d failed\n", failed)
}
