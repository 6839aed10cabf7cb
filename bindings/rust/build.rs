// Links the installed library: the folder GETSIZE_LIB_DIR names, or what
// pkg-config says of getsize (the -dev package's, or PKG_CONFIG_PATH's).
use std::env;
use std::process::Command;

fn main() {
    println!("cargo:rerun-if-env-changed=GETSIZE_LIB_DIR");
    println!("cargo:rerun-if-env-changed=PKG_CONFIG_PATH");
    println!("cargo:rustc-link-lib=dylib=getsize");
    if let Some(dir) = env::var_os("GETSIZE_LIB_DIR") {
        println!("cargo:rustc-link-search=native={}", dir.to_string_lossy());
        return;
    }
    // The folder itself, not a -L flag to split at whitespace: a folder
    // may hold spaces, which pkg-config writes as "\ ".
    let output = Command::new("pkg-config")
        .args(["--variable=libdir", "getsize"])
        .output()
        .expect("getsize-sys: pkg-config cannot be run; set GETSIZE_LIB_DIR");
    if !output.status.success() {
        panic!(
            "getsize-sys: pkg-config finds no getsize ({}); install libgetsize-dev, set PKG_CONFIG_PATH, or set GETSIZE_LIB_DIR",
            String::from_utf8_lossy(&output.stderr).trim()
        );
    }
    let value = String::from_utf8_lossy(&output.stdout);
    let dir = value.strip_suffix('\n').unwrap_or(&value).replace("\\ ", " ");
    if !dir.is_empty() {
        println!("cargo:rustc-link-search=native={}", dir);
    }
}
