//! The crate takes a path of any length alike, on either side of the
//! length that goes on the stack, and refuses a NUL inside, in any of them:
//! rust_kinds, in the table's folder.
use std::fs;
use std::io::ErrorKind;
use std::path::Path;

fn main() {
    let mut failures = 0;
    let want = fs::metadata("plain.txt").unwrap().len() as u32;
    // "./" repeated (and a "/" more) names the same file at each length:
    // about the 384 bytes that go on the stack, and far beyond.
    for length in [9, 383, 384, 385, 4009] {
        let extra = if (length - 9) % 2 == 1 { "/" } else { "" };
        let path = format!("{}{extra}plain.txt", "./".repeat((length - 9) / 2));
        match getsize_sys::get_size(Path::new(&path)) {
            Ok(size) if size == want => {}
            other => {
                println!("FAIL: {} bytes: {other:?}, not {want}", path.len());
                failures += 1;
            }
        }
        let missing = format!("{path}.none");
        match getsize_sys::get_size(Path::new(&missing)) {
            Err(e) if e.kind() == ErrorKind::NotFound => {}
            other => {
                println!("FAIL: {} bytes, missing: {other:?}", missing.len());
                failures += 1;
            }
        }
        let nul = format!("{path}\0.txt");
        match getsize_sys::get_size(Path::new(&nul)) {
            Err(e) if e.kind() == ErrorKind::InvalidInput => {}
            other => {
                println!("FAIL: {} bytes with a NUL: {other:?}", nul.len());
                failures += 1;
            }
        }
    }
    println!("path kinds: {failures} failed");
}
