//! The crate against the same call by hand (its raw GetSize, as
//! examples/rust_host.rs makes it) and Rust's own ways, in turns.
//!   bindings FILE PATTERN
use std::ffi::CString;
use std::fs;
use std::hint::black_box;
use std::os::unix::ffi::OsStrExt;
use std::path::Path;
use std::time::Instant;

type Way = (&'static str, fn(&Path) -> i64);

fn median(xs: &[f64]) -> f64 {
    let mut s = xs.to_vec();
    s.sort_by(|a, b| a.partial_cmp(b).unwrap());
    s[s.len() / 2]
}

fn package(path: &Path) -> i64 {
    getsize_sys::get_size(path).map_or(-1, i64::from)
}

fn by_hand(path: &Path) -> i64 {
    let c = CString::new(path.as_os_str().as_bytes()).unwrap();
    match unsafe { getsize_sys::GetSize(c.as_ptr()) } {
        -1 => -1,
        size => i64::from(size as u32),
    }
}

fn metadata(path: &Path) -> i64 {
    fs::metadata(path).map_or(-1, |m| m.len() as i64)
}

// std has no glob: the folder's entries and a match of the name's * and ?.
fn matches(pattern: &[u8], name: &[u8]) -> bool {
    match (pattern.first(), name.first()) {
        (None, None) => true,
        (Some(b'*'), _) => {
            matches(&pattern[1..], name) || (!name.is_empty() && matches(pattern, &name[1..]))
        }
        (Some(b'?'), Some(_)) => matches(&pattern[1..], &name[1..]),
        (Some(p), Some(n)) if p == n => matches(&pattern[1..], &name[1..]),
        _ => false,
    }
}

fn own_glob(pattern: &Path) -> i64 {
    let name = pattern.file_name().unwrap().as_bytes();
    let Ok(entries) = fs::read_dir(pattern.parent().unwrap()) else {
        return -1;
    };
    for entry in entries.flatten() {
        if matches(name, entry.file_name().as_bytes()) {
            return metadata(&entry.path());
        }
    }
    -1
}

/// The package and each other way, n calls each in every turn, 30 turns
/// after 10 of warming up: a row per other way, its median and the median
/// of the per-turn ratios.
fn run(name: &str, n: u32, path: &Path, others: &[Way]) {
    let mut ways: Vec<Way> = vec![("package", package)];
    ways.extend_from_slice(others);
    for (way, call) in &ways {
        assert_eq!(call(path), package(path), "{name}: {way} differs");
    }
    let mut runs = vec![Vec::new(); ways.len()];
    for turn in 0..40 {
        for (i, (_, call)) in ways.iter().enumerate() {
            let start = Instant::now();
            for _ in 0..n {
                black_box(call(black_box(path)));
            }
            if turn >= 10 {
                runs[i].push(start.elapsed().as_nanos() as f64 / f64::from(n));
            }
        }
    }
    let mine = median(&runs[0]);
    for (i, (way, _)) in ways.iter().enumerate().skip(1) {
        let ratios: Vec<f64> = runs[0].iter().zip(&runs[i]).map(|(p, o)| p / o).collect();
        println!(
            "rust\t{name}\t{way}\t{mine:.0}\t{:.0}\t{:.3}",
            median(&runs[i]),
            median(&ratios)
        );
    }
}

fn main() {
    let args: Vec<String> = std::env::args().collect();
    run(
        "plain",
        2000,
        Path::new(&args[1]),
        &[
            ("by hand (extern GetSize, CString)", by_hand),
            ("std::fs::metadata(p).len()", metadata),
        ],
    );
    run(
        "pattern",
        20,
        Path::new(&args[2]),
        &[
            ("by hand (extern GetSize, CString)", by_hand),
            ("std::fs::read_dir, a match, metadata", own_glob),
        ],
    );
}
